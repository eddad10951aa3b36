/*
 * Checks path helpers by comparing returned strings, touching the disk only for the folder
 * listing, which runs on a temporary folder.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kelvara {
namespace {

TEST(Paths, SettingsFileIsNamedAfterTheExecutable) {
    // A dot that starts the file name begins no extension either, so .kelvara gains .ini instead
    // of being replaced by it.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/kelvara/kelvara", "/opt/kelvara/kelvara.ini"},
        {"/games/game.exe", "/games/game.ini"},
        {"/home/a.b/kelvara", "/home/a.b/kelvara.ini"},  // a dot in a folder name is no extension
        {"/home/x/.kelvara", "/home/x/.kelvara.ini"},
        {"kelvara", "kelvara.ini"},
    };
    for (const auto& [exe, ini] : cases) EXPECT_EQ(settings_file_for(exe), ini) << exe;
}

TEST(Paths, FilesBesideTheExecutable) {
    EXPECT_EQ(beside_executable("/opt/kelvara/kelvara", "data.kvr"), "/opt/kelvara/data.kvr");
    EXPECT_EQ(folder_of("/opt/kelvara/kelvara"), "/opt/kelvara");
    // The root keeps its slash, and a bare name gives the current folder, so the result is never
    // empty here.
    EXPECT_EQ(folder_of("/kelvara"), "/");
    EXPECT_EQ(folder_of("kelvara"), ".");
    EXPECT_EQ(game_file_path("/opt/kelvara", "res\\rod0.png"), "/opt/kelvara/res/rod0.png");
    EXPECT_EQ(game_file_path("/opt/kelvara", "background\\sea.jpg"), "/opt/kelvara/background/sea.jpg");
}

TEST(Paths, FolderListingIsSortedWithoutDotEntries) {
    testing::TempFolder folder;
    // Written out of order so that the sorting shows; night is listed itself, but not the a.png
    // inside it.
    folder.write("background/sea.jpg", "x");
    folder.write("background/harbour.png", "x");
    folder.write("background/night/a.png", "x");
    const auto names = list_folder_entries(folder.file("background"));
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"harbour.png", "night", "sea.jpg"}));
    EXPECT_FALSE(list_folder_entries(folder.file("missing")));
    // Only . and .. are dropped: a hidden file still counts, hence one entry.
    folder.write("empty/.keep", "");
    EXPECT_EQ(list_folder_entries(folder.file("empty"))->size(), 1u);
}

}  // namespace
}  // namespace kelvara
