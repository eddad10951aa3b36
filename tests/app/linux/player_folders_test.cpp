// An install the player cannot write to: the options, the catch log and the player's own fishing
// spots live in the player's XDG folders, made when first written, and nothing is lost when they
// cannot be made.

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/menu_commands.h"
#include "app/program.h"
#include "app/resources.h"
#include "app/settings.h"
#include "platform/headless_kit.h"
#include "platform/linux/xdg_folders.h"
#include "platform/profile_file.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::RecordingKit;
using testing::TempFolder;

// A one-colour PNG of the given size.
void write_png(const std::string& file, int width, int height) {
    // The folder is made first because cairo does not create missing directories. Nothing is drawn
    // on the surface, since the tests look only at the picture's name and width.
    fs::create_directories(fs::path(file).parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

// The game installed read-only under <root>/usr, played by a player whose home is <root>/home.
class ReadOnlyInstall : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so root stays above game and home, whose
    // initialisers call it.
    TempFolder root;
    std::string game = root.file("usr/share/games/kelvara");
    std::string home = root.file("home");
    std::unique_ptr<RecordingKit> kit;
    // Built on *kit, so it is declared after the kit and reset before the kit is replaced or
    // destroyed.
    std::unique_ptr<Program> program;

    // The install is laid out here while its folder can still be written; folders() takes the
    // write bits away later. Both installed pictures are 16 wide, so an 8-wide picture must be the
    // player's.
    ReadOnlyInstall() {
        root.write("usr/games/kelvara", "");
        fs::create_directories(game + "/res");
        write_png(game + "/background/sea.png", 16, 16);
        write_png(game + "/background/port.png", 16, 16);
        fs::create_directories(home);
    }
    // The owner's rights come back so that the entries of the game folder can be removed again.
    // The error_code overload keeps a failure from throwing out of the destructor.
    ~ReadOnlyInstall() override {
        program.reset();
        kit.reset();
        std::error_code ignored;
        fs::permissions(game, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    GameFolders folders(RecordEnvironment environment) {
        // The bits go before the folders are chosen, so the choice is made on an install the
        // player cannot write to. A second start() in the same test repeats this without effect,
        // as the bits are already clear.
        fs::permissions(game, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // The second path is relative to the program's own folder: usr/games plus
        // ../share/games/kelvara comes to usr/share/games/kelvara, the same place as game.
        return choose_game_folders(root.file("usr/games/kelvara"), "../share/games/kelvara",
                                   xdg_player_folders(environment));
    }
    // Calling this again in one test stands for a later run: program and kit are new, while the
    // files under root stay as the earlier run left them.
    void start(RecordEnvironment environment) {
        program.reset();
        kit = std::make_unique<RecordingKit>(folders(std::move(environment)));
        program = std::make_unique<Program>(*kit);
        ASSERT_EQ(program->start(), 0);
    }
    // The fields are the home, the config folder and the data folder, in that order. With the last
    // two unset, the records go under .config and .local/share in the home.
    void start() { start({home, std::nullopt, std::nullopt}); }
    // Sets the globals a landed fish would leave and keeps it directly, so no fishing has to be
    // played out.
    void keep_a_catch() {
        program->globals.catch_screen_open = 1;
        program->globals.hooked_species = 50001;
        program->globals.catch_size = 23;
        keep_catch_and_close(*kit, program->globals);
    }
    void choose(int command) {
        kit->choose_menu(command);
        kit->pump_messages();
    }
    // Directory iteration has no fixed order, so the names are sorted to let two listings be
    // compared.
    std::vector<std::string> game_folder_entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(game)) names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Masks off the file type and leaves the permission bits. A path that cannot be read gives 0,
// which fails a comparison with 0700.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(ReadOnlyInstall, OptionsAndCatchesLandInThePlayersFolders) {
    const auto installed = game_folder_entries();
    start();
    const std::string ini = home + "/.config/kelvara/kelvara.ini";
    const std::string data = home + "/.local/share/kelvara";
    // Start-up keeps the spot's depth, the first record written; the catch log's folder waits.
    EXPECT_TRUE(fs::exists(ini));
    EXPECT_FALSE(fs::exists(data));

    // The stored value is the offset from the first item plus one: +4 is kept as "5", +0 as "1".
    choose(command::frequency_first + 4);
    save_settings(*kit, program->globals);
    EXPECT_EQ(read_profile_string(ini, "AtariFrequency", "atari_frequency", ""), "5");

    keep_a_catch();
    EXPECT_TRUE(kit->messages().empty());
    EXPECT_EQ(mode_of(data), 0700u);
    std::string log = root.read("home/.local/share/kelvara/data.kvr");
    // One catch takes six lines. The second run's catch brings the count to 12, which shows that
    // the log is added to and not begun anew.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6) << log;

    EXPECT_EQ(game_folder_entries(), installed) << "nothing is written into the install";

    // The next run reads both back from there.
    start();
    EXPECT_EQ(program->globals.atari_frequency, 5);
    keep_a_catch();
    log = root.read("home/.local/share/kelvara/data.kvr");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 12) << log;
}

TEST_F(ReadOnlyInstall, XdgFoldersAreUsedWhenSet) {
    start({home, root.file("cfg"), root.file("data")});
    choose(command::frequency_first);
    save_settings(*kit, program->globals);
    keep_a_catch();
    EXPECT_EQ(read_profile_string(root.file("cfg/kelvara/kelvara.ini"), "AtariFrequency", "atari_frequency", ""),
              "1");
    EXPECT_TRUE(fs::exists(root.file("data/kelvara/data.kvr")));
    EXPECT_FALSE(fs::exists(home + "/.config"));
    EXPECT_FALSE(fs::exists(home + "/.local"));
}

TEST_F(ReadOnlyInstall, NothingIsLostWhenAFolderCannotBeMade) {
    struct Case {
        const char* what;
        // Called while start()'s argument is worked out, so the obstacle is in place before the
        // folders are chosen.
        std::function<RecordEnvironment()> prepare;  // makes the obstacle, gives the variables
        const char* kept;                            // the player's file that must stay as it was
    };
    const Case cases[] = {
        {"a home that is a file",
         [&] {
             root.write("home-file", "the player's file");
             return RecordEnvironment{root.file("home-file"), std::nullopt, std::nullopt};
         },
         "home-file"},
        {"a file where the records folders should be",
         [&] {
             root.write("cfg/kelvara", "the player's file");
             root.write("data/kelvara", "the player's file");
             return RecordEnvironment{home, root.file("cfg"), root.file("data")};
         },
         "data/kelvara"},
        {"no home at all", [&] { return RecordEnvironment{}; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.prepare());
        choose(command::frequency_first + 4);
        save_settings(*kit, program->globals);  // quietly not kept, as with a read-only folder
        EXPECT_TRUE(kit->messages().empty());
        keep_a_catch();
        // Each case has a new kit, so the count begins at zero. The list was still empty after the
        // settings were saved, so this one message comes from the catch.
        ASSERT_EQ(kit->messages().size(), 1u);
        EXPECT_EQ(kit->messages()[0].text, "釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。");
        EXPECT_EQ(program->globals.catch_screen_open, 0) << "the game goes on";
        if (c.kept) {
            EXPECT_EQ(root.read(c.kept), "the player's file");
        }
    }
}

TEST_F(ReadOnlyInstall, ThePlayersSpotsAreOfferedBesideTheInstalledOnes) {
    const std::string own = home + "/.local/share/kelvara/background";
    write_png(own + "/mine.png", 8, 8);
    write_png(own + "/sea.png", 8, 8);  // the player's own sea takes the place of the installed one
    start();
    choose(command::change_spot);
    // The two folders are merged by name and sorted: sea.png is in both but listed once, and row 0
    // is mine.png.
    EXPECT_EQ(kit->spot_list(), (std::vector<std::string>{"mine.png", "port.png", "sea.png"}));

    kit->select_spot_row(0);
    kit->press_dialog_button(dialog_apply);
    kit->pump_messages();
    EXPECT_EQ(program->globals.background_name, "mine.png");
    const std::string depth =
        read_profile_string(home + "/.config/kelvara/kelvara.ini", "Suishin", "mine.png", "<none>");
    EXPECT_NE(depth, "<none>") << "the new spot's depth is kept in the player's options";

    // The pictures themselves come from the player's folder where it has one of the name.
    HeadlessKit drawing(kit->folders(), 1);
    int width = 0, height = 0;
    drawing.image_size(drawing.load_image("background\\sea.png"), width, height);
    EXPECT_EQ(width, 8);
    drawing.image_size(drawing.load_image("background\\port.png"), width, height);
    EXPECT_EQ(width, 16);
}

}  // namespace
}  // namespace kelvara
