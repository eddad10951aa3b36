// Where the game keeps each player's options and catch log on Linux: in the XDG folders when the
// player cannot write beside the game, as the permission bits tell, and made private to the player.

#include "platform/game_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/game_layouts.h"
#include "platform/linux/xdg_folders.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::installed;
using testing::TempFolder;

// The layouts, with the player's folders named by the XDG rules.
class XdgLayouts : public testing::Layouts {
  protected:
    // Clears the write bit for owner, group and others and leaves the read and search bits as they
    // were, so 0755 becomes 0555 and the folder can still be listed and entered.
    void make_read_only(const std::string& folder) {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    GameFolders installed_folders(const RecordEnvironment& environment) {
        // The base class is named because this overload hides the base's function of the same
        // name. Only the environment is turned into player folders here.
        return testing::Layouts::installed_folders(xdg_player_folders(environment));
    }
};

TEST_F(XdgLayouts, AReadOnlyGameFolderKeepsTheRecordsInThePlayersFolders) {
    make_read_only(game);
    // The environment lists the home, then the config folder, then the data folder. Empty expected
    // paths mean that no place for the records was found.
    struct Case {
        const char* what;
        RecordEnvironment environment;
        const char* settings;
        const char* catch_log;
    };
    // The config and data folders are resolved separately, each falling back to the home when it
    // is unset, empty or relative. So one may come from XDG and the other from the home, and
    // without a home both still work if they are absolute.
    const Case cases[] = {
        {"XDG folders set",
         {"/home/p", "/x/cfg", "/x/data"},
         "/x/cfg/kelvara/kelvara.ini",
         "/x/data/kelvara/data.kvr"},
        {"XDG folders unset",
         {"/home/p", std::nullopt, std::nullopt},
         "/home/p/.config/kelvara/kelvara.ini",
         "/home/p/.local/share/kelvara/data.kvr"},
        {"XDG folders empty",
         {"/home/p", "", ""},
         "/home/p/.config/kelvara/kelvara.ini",
         "/home/p/.local/share/kelvara/data.kvr"},
        {"XDG folders relative, which the rules ignore",
         {"/home/p", "cfg", "./data"},
         "/home/p/.config/kelvara/kelvara.ini",
         "/home/p/.local/share/kelvara/data.kvr"},
        {"one XDG folder set",
         {"/home/p", std::nullopt, "/x/data"},
         "/home/p/.config/kelvara/kelvara.ini",
         "/x/data/kelvara/data.kvr"},
        {"no home but XDG folders",
         {std::nullopt, "/x/cfg", "/x/data"},
         "/x/cfg/kelvara/kelvara.ini",
         "/x/data/kelvara/data.kvr"},
        {"a relative home", {"home/p", std::nullopt, std::nullopt}, "", ""},
        {"nowhere at all", {std::nullopt, std::nullopt, std::nullopt}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameFolders folders = installed_folders(c.environment);
        EXPECT_EQ(folders.game, game);
        EXPECT_EQ(folders.settings_file, c.settings);
        EXPECT_EQ(folders.catch_log, c.catch_log);
        const std::string log = c.catch_log;
        // The background folder sits beside the catch log: /x/data/kelvara/data.kvr gives
        // /x/data/kelvara/background. An empty log is handled apart, since its empty parent would
        // otherwise yield "/background".
        EXPECT_EQ(folders.player_spots,
                  log.empty() ? "" : fs::path(log).parent_path().string() + "/background");
        // Holds for the last two cases as well, where both paths are empty: the flag does not
        // promise that a usable folder was found.
        EXPECT_TRUE(folders.records_in_player_folders);
    }
}

TEST_F(XdgLayouts, APortableFolderOnReadOnlyMediaIsPlayedFromThere) {
    make_read_only(portable);
    const GameFolders folders = choose_game_folders(
        portable + "/kelvara", installed, xdg_player_folders({"/home/p", std::nullopt, std::nullopt}));
    // Losing the write bits moves only the records to the home; the portable folder is still
    // chosen as the game's.
    EXPECT_EQ(folders.game, portable);
    EXPECT_EQ(folders.settings_file, "/home/p/.config/kelvara/kelvara.ini");
}

// An exported journal goes where xdg-user-dirs says the player's documents are, else to the home.
TEST(GameFolders, TheDocumentsFolderIsTheOneUserDirsNames) {
    // With no XDG folders set, the home serves both to expand $HOME and as the fallback.
    const RecordEnvironment home{"/home/p", std::nullopt, std::nullopt};
    struct Case {
        std::string_view user_dirs;
        std::string_view folder;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/p/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/書類\"", "/home/p/書類"},
        {"# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"/data/docs\"\n", "/data/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/p"},       // documents kept in the home itself
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", "/home/p"},  // no folder the rules allow
        {"XDG_DOCUMENTS_DIR=$HOME/Documents\n", "/home/p"},      // not as the file writes it
        {"", "/home/p"},
    };
    // The user-dirs text is passed in directly, and it also labels a failure because these cases
    // have no names.
    for (const Case& c : cases)
        EXPECT_EQ(xdg_documents_folder(home, c.user_dirs), c.folder) << c.user_dirs;
    // Without a home there is nothing to fall back to, so the result is empty.
    EXPECT_EQ(xdg_documents_folder({std::nullopt, std::nullopt, std::nullopt}, ""), "");
}

TEST(GameFolders, WritableMeansThePermissionBitsAllowIt) {
    TempFolder root;
    root.write("file", "");
    fs::create_directory(root.file("open"));
    fs::create_directory(root.file("closed"));
    // Mode 0500: the owner can list and enter the folder but has no write bit.
    fs::permissions(root.file("closed"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(folder_is_writable(root.file("open")));
    EXPECT_FALSE(folder_is_writable(root.file("closed")));  // for root too
    // A regular file is refused even though it could be written to, because the question is about
    // folders.
    EXPECT_FALSE(folder_is_writable(root.file("file")));
    EXPECT_FALSE(folder_is_writable(root.file("missing")));
    // Gives the owner's write bit back before the temporary folder goes out of scope.
    fs::permissions(root.file("closed"), fs::perms::owner_all);
}

TEST(GameFolders, RecordFoldersAreMadePrivateToThePlayer) {
    TempFolder root;
    // Four levels of folders are missing above the log, so preparing it has to create them all.
    const std::string log = root.file("home/.local/share/kelvara/data.kvr");
    const GameFolders players{root.path(), root.file("kelvara.ini"), log, {}, true};
    ASSERT_TRUE(prepare_record_file(players, log));
    for (const char* made : {"home", "home/.local", "home/.local/share", "home/.local/share/kelvara"}) {
        struct stat st {};
        ASSERT_EQ(::stat(root.file(made).c_str(), &st), 0) << made;
        // The mask drops the file type bits, so a directory's 040700 compares as 0700. Every level
        // is checked, since a parent made with default permissions could end up as 0755 under a
        // umask of 022.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
}

}  // namespace
}  // namespace kelvara
