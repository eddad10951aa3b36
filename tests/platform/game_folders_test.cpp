// Where the game finds its own files and where it keeps each player's options and catch log: beside
// the game when the player can write there, in the player's own folders when not. How each machine
// names those folders and decides what the player can write: linux/game_folders_test.cpp (XDG and
// permission bits), windows/windows_folders_test.cpp (%APPDATA% and Program Files).

#include "platform/game_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/game_layouts.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::Layouts;
using testing::TempFolder;
using testing::installed;

const PlayerFolders player{"/home/p/cfg/kelvara", "/home/p/data/kelvara"};

TEST_F(Layouts, AWritableGameFolderKeepsTheRecordsBesideTheGame) {
    const GameFolders beside = choose_game_folders(portable + "/kelvara", installed, player);
    EXPECT_EQ(beside.game, portable);
    EXPECT_EQ(beside.settings_file, portable + "/kelvara.ini");
    EXPECT_EQ(beside.catch_log, portable + "/data.kvr");
    EXPECT_EQ(beside.player_spots, "");
    EXPECT_FALSE(beside.records_in_player_folders);

    // A per-player install: the game's files are found from the program's folder.
    const GameFolders own_install = installed_folders(player);
    EXPECT_EQ(own_install.game, game);
    EXPECT_EQ(own_install.settings_file, game + "/kelvara.ini");
    EXPECT_EQ(own_install.catch_log, game + "/data.kvr");
    EXPECT_FALSE(own_install.records_in_player_folders);
}

TEST_F(Layouts, WithoutPicturesAnywhereTheProgramsFolderIsTheGameFolder) {
    fs::remove_all(game);
    const GameFolders folders = installed_folders(player);
    EXPECT_EQ(folders.game, program_folder);
}

TEST(GameFolders, RecordFoldersAreMadeOnlyInThePlayersFolders) {
    TempFolder root;
    const std::string log = root.file("home/.local/share/kelvara/data.kvr");
    GameFolders beside{root.path(), root.file("kelvara.ini"), log, {}, false};
    EXPECT_TRUE(prepare_record_file(beside, log));
    EXPECT_FALSE(fs::exists(root.file("home"))) << "a game folder is never made";

    GameFolders players = beside;
    players.records_in_player_folders = true;
    ASSERT_TRUE(prepare_record_file(players, log));
    for (const char* made : {"home", "home/.local", "home/.local/share", "home/.local/share/kelvara"})
        EXPECT_TRUE(fs::is_directory(root.file(made))) << made;
    EXPECT_FALSE(fs::exists(log)) << "only the folder is made";

    EXPECT_FALSE(prepare_record_file(players, "")) << "nowhere to keep it";
    root.write("blocked", "the player's file");
    EXPECT_FALSE(prepare_record_file(players, root.file("blocked/kelvara/data.kvr")));
    EXPECT_EQ(root.read("blocked"), "the player's file");
}

TEST(GameFolders, ThePlayersSpotPicturesTakeThePlaceOfTheGames) {
    TempFolder root;
    root.write("game/background/sea.jpg", "installed");
    root.write("game/background/port.png", "installed");
    root.write("own/sea.jpg", "mine");
    const GameFolders folders{root.file("game"), "", "", root.file("own"), true};
    EXPECT_EQ(game_file(folders, "background\\sea.jpg"), root.file("own/sea.jpg"));
    EXPECT_EQ(game_file(folders, "background\\port.png"), root.file("game/background/port.png"));
    EXPECT_EQ(game_file(folders, "background\\new.png"), root.file("game/background/new.png"));
    // Only fishing spots: the game's own pictures are never taken from the player's folder.
    root.write("own/rod0.png", "mine");
    EXPECT_EQ(game_file(folders, "res\\rod0.png"), root.file("game/res/rod0.png"));
    EXPECT_EQ(game_file(folders, "backgroundx\\sea.jpg"), root.file("game/backgroundx/sea.jpg"));

    const GameFolders portable{root.file("game"), "", "", "", false};
    EXPECT_EQ(game_file(portable, "background\\sea.jpg"), root.file("game/background/sea.jpg"));
}

}  // namespace
}  // namespace kelvara
