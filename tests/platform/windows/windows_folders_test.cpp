// Folders through Win32 and the shell's known folders: listings, what is a folder, where the game may
// write, the player's own folders in %APPDATA%, and the game installed in Program Files, which keeps
// each player's records there however Windows enforces (or, as under Wine, does not enforce) the
// folder's permissions.

#include <windows.h>
// After windows.h, which the shell's headers assume.
#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/menu_commands.h"
#include "app/program.h"
#include "app/resources.h"
#include "app/settings.h"
#include "platform/game_folders.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/windows/wide_paths.h"
#include "records/catch_log.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::RecordingKit;
using testing::TempFolder;

// The bytes go through u8string because a path built from char8_t is read as UTF-8; built from a
// plain std::string on Windows it would be read in the narrow native encoding, and Japanese names
// could come out wrong.
fs::path from_utf8(const std::string& path) {
    return fs::path(std::u8string(path.begin(), path.end()));
}

// A known folder as the game keeps paths.
std::string known_folder(const KNOWNFOLDERID& id) {
    // The shell allocates this string and the caller must free it, also when the call fails;
    // freeing a null pointer does nothing, so one call to CoTaskMemFree serves both outcomes.
    wchar_t* found = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found);
    // A folder Windows does not know, or a name that game_path cannot turn, gives an empty string.
    // Tests that compare against a known folder therefore assert that it is not empty first.
    const std::string path = SUCCEEDED(result) && found ? game_path(found).value_or("") : "";
    ::CoTaskMemFree(found);
    return path;
}

// A folder of the test's own inside an installed-programs folder, removed at the end.
class InstalledFolder {
  public:
    // The process id in the name keeps two runs of the tests at the same time out of each other's
    // folder. Making it needs the right to write among the installed programs: without that,
    // create_directories throws and the test fails here.
    explicit InstalledFolder(const KNOWNFOLDERID& programs)
        : path_(known_folder(programs) + "/Kelvara test " + std::to_string(::GetCurrentProcessId())) {
        fs::create_directories(from_utf8(path_));
    }
    ~InstalledFolder() {
        // The overload with an error code is needed because a destructor must not throw; a folder
        // that cannot be removed is left behind without a word.
        std::error_code ignored;
        fs::remove_all(from_utf8(path_), ignored);
    }
    // A copy would remove the folder when it went out of scope, while the first object still
    // counted on it.
    InstalledFolder(const InstalledFolder&) = delete;
    InstalledFolder& operator=(const InstalledFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(WindowsFolders, AListingIsSortedWithoutDotEntriesInJapaneseToo) {
    TempFolder folder;
    for (const char* name : {"防波堤.jpg", "港.png", "b.png", "A.png", "磯/.keep"}) folder.write(name, "x");
    // Upper case sorts before lower here, and the Japanese names follow by code point: 港 is
    // U+6E2F, 磯 U+78EF and 防 U+9632. 磯 is listed as a folder, without the file inside it.
    EXPECT_EQ(list_folder_entries(folder.path()),
              (std::vector<std::string>{"A.png", "b.png", "港.png", "磯", "防波堤.jpg"}));
    fs::create_directory(from_utf8(folder.file("空")));
    // An empty folder, a missing one and a file give the same answer, so a caller cannot tell them
    // apart by the listing alone.
    EXPECT_EQ(list_folder_entries(folder.file("空")), std::nullopt) << "an empty folder";
    EXPECT_EQ(list_folder_entries(folder.file("無い")), std::nullopt) << "a folder that is not there";
    EXPECT_EQ(list_folder_entries(folder.file("港.png")), std::nullopt) << "a file";
}

TEST(WindowsFolders, FoldersAndEntriesAreToldApart) {
    TempFolder folder;
    folder.write("磯/港.png", "x");
    EXPECT_TRUE(is_folder(folder.file("磯")));
    EXPECT_TRUE(entry_exists(folder.file("磯")));
    EXPECT_FALSE(is_folder(folder.file("磯/港.png")));
    EXPECT_TRUE(entry_exists(folder.file("磯/港.png")));
    EXPECT_FALSE(is_folder(folder.file("無い")));
    EXPECT_FALSE(entry_exists(folder.file("無い")));
    EXPECT_TRUE(is_folder(folder.path() + "/"));
}

TEST(WindowsFolders, TheGameWritesNowhereInsideTheInstalledProgramsFolders) {
    TempFolder folder;
    folder.write("file", "");
    EXPECT_TRUE(folder_is_writable(folder.path()));
    EXPECT_FALSE(folder_is_writable(folder.file("file")));
    EXPECT_FALSE(folder_is_writable(folder.file("missing")));
    // The listing is taken after the three questions above, so anything they had left in the
    // folder would show beside "file".
    EXPECT_EQ(list_folder_entries(folder.path()), std::vector<std::string>{"file"}) << "the probe is gone";

    // `installed` is removed at the end of each pass, so the second pass starts afresh even where
    // both ids name the same folder.
    for (const KNOWNFOLDERID* programs : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86}) {
        const InstalledFolder installed(*programs);
        SCOPED_TRACE(installed.path());
        ASSERT_TRUE(is_folder(installed.path()));
        // This process has just made the folder, so it plainly may write there. The answer must
        // therefore come from where the folder lies, not from whether a write would succeed.
        EXPECT_FALSE(folder_is_writable(installed.path()));
        fs::create_directory(from_utf8(installed.path() + "/res"));
        EXPECT_FALSE(folder_is_writable(installed.path() + "/res"));
        // Written in other letters, or by its short name, it is the same folder.
        std::string lower = installed.path();
        // Only the letters A to Z change ('K' becomes 'k'); bytes of other characters stay as they
        // are, which keeps the UTF-8 whole.
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        EXPECT_FALSE(folder_is_writable(lower));
        wchar_t short_name[MAX_PATH];
        const DWORD length =
            ::GetShortPathNameW(windows_path(installed.path()).value().c_str(), short_name, MAX_PATH);
        // On success the length leaves out the closing zero; 0 means failure, and a length of
        // MAX_PATH or more means the buffer was too small and holds no name. In those two cases
        // the check is passed over.
        if (length > 0 && length < MAX_PATH) {
            EXPECT_FALSE(folder_is_writable(game_path(std::wstring(short_name, length)).value()));
        }
    }
}

TEST(WindowsFolders, RecordFoldersAreMadeOnTheWholeWayToTheLog) {
    TempFolder root;
    const std::string log = root.file("Users/太郎/AppData/Roaming/Kelvara/data.kvr");
    const GameFolders players{root.path(), "", log, "", true};
    ASSERT_TRUE(prepare_record_file(players, log));
    EXPECT_TRUE(is_folder(root.file("Users/太郎/AppData/Roaming/Kelvara")));
    EXPECT_FALSE(entry_exists(log)) << "only the folders are made";
    EXPECT_TRUE(prepare_record_file(players, log)) << "made already";

    // A file stands where the way to the log needs a folder: the call must refuse, and must not
    // remove or overwrite the file to get through.
    root.write("blocked", "the player's file");
    EXPECT_FALSE(prepare_record_file(players, root.file("blocked/Kelvara/data.kvr")));
    EXPECT_EQ(root.read("blocked"), "the player's file");
}

// Where the network keeps the players' profiles, %APPDATA% is a folder on a share
// (//server/share/…): the folders to the log are made from there on, the server and the share
// being there already.
TEST(WindowsFolders, TheServerAndTheShareOfANetworkProfileAreTakenAsThere) {
    // None of these names has to exist for the test: each path ends before the first folder that
    // there would be to make, so the answer is true with nothing made.
    for (const char* there : {"//server", "//server/share", "//サーバー/共有"})
        EXPECT_TRUE(make_private_folder(there)) << there;
}

TEST(WindowsFolders, ThePlayersFoldersAreKelvaraInTheRoamingAppData) {
    const std::string roaming = known_folder(FOLDERID_RoamingAppData);
    ASSERT_FALSE(roaming.empty());
    const PlayerFolders player = player_folders_of_process();
    EXPECT_EQ(player.settings, roaming + "/Kelvara");
    EXPECT_EQ(player.data, roaming + "/Kelvara");
    const char* appdata = std::getenv("APPDATA");
    // Checked before the next line, since building a std::string from a null pointer is undefined.
    ASSERT_NE(appdata, nullptr);
    std::string from_environment = appdata;
    // The environment has backslashes where the game keeps forward ones, so they are turned before
    // the two are compared.
    for (char& c : from_environment) c = c == '\\' ? '/' : c;
    EXPECT_EQ(player.settings, from_environment + "/Kelvara");
}

// An exported journal goes into the player's documents, as the shell names them.
TEST(WindowsFolders, TheDocumentsFolderIsTheShellsDocuments) {
    const std::string documents = known_folder(FOLDERID_Documents);
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents_folder_of_process(), documents);
    EXPECT_TRUE(is_folder(documents_folder_of_process()));
}

TEST(WindowsFolders, TheProgramsPathNamesThisProgram) {
    const std::string exe = executable_path();
    // The name is that of the test program as built, so renaming that program means changing it
    // here too. The leading slash makes the whole file name count, not just its ending.
    EXPECT_TRUE(exe.ends_with("/windows_services_tests.exe")) << exe;
    EXPECT_EQ(exe.find('\\'), std::string::npos) << exe;
    EXPECT_TRUE(entry_exists(exe));
    EXPECT_TRUE(is_folder(folder_of(exe)));
}

TEST(WindowsFolders, AGameInProgramFilesKeepsTheRecordsInAppData) {
    const InstalledFolder installed(FOLDERID_ProgramFiles);
    fs::create_directories(from_utf8(installed.path() + "/res"));
    const std::string exe = installed.path() + "/kelvara.exe";
    // No kelvara.exe is ever made in the folder, so the choice has to work from the path alone.
    // The portable folder below has the same layout, a res folder beside the program's path; what
    // differs is where it lies.
    const GameFolders folders = choose_game_folders(exe, "..", player_folders_of_process());
    const std::string records = known_folder(FOLDERID_RoamingAppData) + "/Kelvara";
    EXPECT_EQ(folders.game, installed.path());
    EXPECT_EQ(folders.settings_file, records + "/kelvara.ini");
    EXPECT_EQ(folders.catch_log, records + "/data.kvr");
    EXPECT_EQ(folders.player_spots, records + "/background");
    EXPECT_TRUE(folders.records_in_player_folders);

    // A portable game folder elsewhere keeps them beside the program, named after it.
    TempFolder portable;
    portable.write("res/.keep", "");
    const GameFolders beside =
        choose_game_folders(portable.file("kelvara.exe"), "..", player_folders_of_process());
    EXPECT_EQ(beside.settings_file, portable.file("kelvara.ini"));
    EXPECT_EQ(beside.catch_log, portable.file("data.kvr"));
    EXPECT_FALSE(beside.records_in_player_folders);
}

TEST(WindowsFolders, AGameInProgramFilesWritesNothingThere) {
    const InstalledFolder installed(FOLDERID_ProgramFiles);
    fs::create_directories(from_utf8(installed.path() + "/res"));
    fs::create_directories(from_utf8(installed.path() + "/background"));
    TempFolder appdata;
    // The player's folders point into a temporary folder, so the test leaves the real records in
    // %APPDATA% alone. Nothing has made the Kelvara folder yet: the saves below have to.
    const PlayerFolders player{appdata.file("Kelvara"), appdata.file("Kelvara")};
    const GameFolders folders = choose_game_folders(installed.path() + "/kelvara.exe", "..", player);
    ASSERT_TRUE(folders.records_in_player_folders);
    {
        // The block ends the program, and then its kit, before the files are read back.
        RecordingKit kit(folders);
        Program program(kit);
        ASSERT_EQ(program.start(), 0);
        program.globals.atari_frequency = 5;
        save_settings(kit, program.globals);
        program.globals.catch_screen_open = 1;
        // A fish of species 50001 and 23 cm is on the hook. Keeping it puts both numbers at the
        // head of the log as "50001\n23\n", 5 + 1 + 2 + 1 = 9 bytes, which is the length compared
        // below.
        program.globals.hooked_species = 50001;
        program.globals.catch_size = 23;
        keep_catch_and_close(kit, program.globals);
        EXPECT_TRUE(kit.messages().empty());
    }
    EXPECT_EQ(
        read_profile_string(appdata.file("Kelvara/kelvara.ini"), "AtariFrequency", "atari_frequency", ""),
        "5");
    EXPECT_EQ(appdata.read("Kelvara/data.kvr").substr(0, 9), "50001\n23\n");
    // The two folders made at the start are still the whole listing: neither the settings nor the
    // log, nor anything made on the way to them, has landed beside the program.
    EXPECT_EQ(list_folder_entries(installed.path()), (std::vector<std::string>{"background", "res"}));
}

}  // namespace
}  // namespace kelvara
