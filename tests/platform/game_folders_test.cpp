// Where the game finds its own files and where it keeps each player's options and catch log: beside
// the game when the player can write there, in the player's XDG folders when not.

#include "platform/game_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/linux/xdg_folders.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr std::string_view installed = "../share/games/kelvara";

// A portable game folder and an install laid out as the package lays it out, side by side.
class Layouts : public ::testing::Test {
protected:
    TempFolder root;
    std::string portable = root.file("portable");
    std::string program_folder = root.file("usr/games");
    std::string game = root.file("usr/share/games/kelvara");

    Layouts() {
        root.write("portable/kelvara", "");
        fs::create_directories(portable + "/res");
        root.write("usr/games/kelvara", "");
        fs::create_directories(game + "/res");
    }
    ~Layouts() override {
        std::error_code ignored;
        for (const std::string& folder : {portable, game})
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    void make_read_only(const std::string& folder) {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    GameFolders installed_folders(const RecordEnvironment& environment) {
        return choose_game_folders(program_folder + "/kelvara", installed, xdg_player_folders(environment));
    }
};

TEST_F(Layouts, AWritableGameFolderKeepsTheRecordsBesideTheGame) {
    const RecordEnvironment environment{"/home/p", "/home/p/cfg", "/home/p/data"};
    const GameFolders beside =
        choose_game_folders(portable + "/kelvara", installed, xdg_player_folders(environment));
    EXPECT_EQ(beside.game, portable);
    EXPECT_EQ(beside.settings_file, portable + "/kelvara.ini");
    EXPECT_EQ(beside.catch_log, portable + "/data.kvr");
    EXPECT_EQ(beside.player_spots, "");
    EXPECT_FALSE(beside.records_in_player_folders);

    // A per-player install: the game's files are found from the program's folder.
    const GameFolders own_install = installed_folders(environment);
    EXPECT_EQ(own_install.game, game);
    EXPECT_EQ(own_install.settings_file, game + "/kelvara.ini");
    EXPECT_EQ(own_install.catch_log, game + "/data.kvr");
    EXPECT_FALSE(own_install.records_in_player_folders);
}

TEST_F(Layouts, AReadOnlyGameFolderKeepsTheRecordsInThePlayersFolders) {
    make_read_only(game);
    struct Case {
        const char* what;
        RecordEnvironment environment;
        const char* settings;
        const char* catch_log;
    };
    const Case cases[] = {
        {"XDG folders set", {"/home/p", "/x/cfg", "/x/data"}, "/x/cfg/kelvara/kelvara.ini", "/x/data/kelvara/data.kvr"},
        {"XDG folders unset", {"/home/p", std::nullopt, std::nullopt},
         "/home/p/.config/kelvara/kelvara.ini", "/home/p/.local/share/kelvara/data.kvr"},
        {"XDG folders empty", {"/home/p", "", ""},
         "/home/p/.config/kelvara/kelvara.ini", "/home/p/.local/share/kelvara/data.kvr"},
        {"XDG folders relative, which the rules ignore", {"/home/p", "cfg", "./data"},
         "/home/p/.config/kelvara/kelvara.ini", "/home/p/.local/share/kelvara/data.kvr"},
        {"one XDG folder set", {"/home/p", std::nullopt, "/x/data"},
         "/home/p/.config/kelvara/kelvara.ini", "/x/data/kelvara/data.kvr"},
        {"no home but XDG folders", {std::nullopt, "/x/cfg", "/x/data"},
         "/x/cfg/kelvara/kelvara.ini", "/x/data/kelvara/data.kvr"},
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
        EXPECT_EQ(folders.player_spots, log.empty() ? "" : fs::path(log).parent_path().string() + "/background");
        EXPECT_TRUE(folders.records_in_player_folders);
    }
}

TEST_F(Layouts, APortableFolderOnReadOnlyMediaIsPlayedFromThere) {
    make_read_only(portable);
    const GameFolders folders = choose_game_folders(portable + "/kelvara", installed,
                                                    xdg_player_folders({"/home/p", std::nullopt, std::nullopt}));
    EXPECT_EQ(folders.game, portable);
    EXPECT_EQ(folders.settings_file, "/home/p/.config/kelvara/kelvara.ini");
}

TEST_F(Layouts, WithoutPicturesAnywhereTheProgramsFolderIsTheGameFolder) {
    fs::remove_all(game);
    const GameFolders folders = installed_folders({"/home/p", std::nullopt, std::nullopt});
    EXPECT_EQ(folders.game, program_folder);
}

TEST(GameFolders, WritableMeansThePermissionBitsAllowIt) {
    TempFolder root;
    root.write("file", "");
    fs::create_directory(root.file("open"));
    fs::create_directory(root.file("closed"));
    fs::permissions(root.file("closed"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(folder_is_writable(root.file("open")));
    EXPECT_FALSE(folder_is_writable(root.file("closed")));  // for root too
    EXPECT_FALSE(folder_is_writable(root.file("file")));
    EXPECT_FALSE(folder_is_writable(root.file("missing")));
    fs::permissions(root.file("closed"), fs::perms::owner_all);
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
    for (const char* made : {"home", "home/.local", "home/.local/share", "home/.local/share/kelvara"}) {
        struct stat st {};
        ASSERT_EQ(::stat(root.file(made).c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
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
