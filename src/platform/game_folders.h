#pragma once

// Where the game's own files are and where each player's records are kept.
//
// A portable game folder (res/ beside the program) and a per-player install keep everything in one
// folder the player can write to: the options and the catch log beside the pictures, as always. An
// install the player cannot write to (a system-wide one, a distribution's package) keeps them in
// the player's own folders, as the XDG base-directory rules name them:
//   options      $XDG_CONFIG_HOME/kelvara/kelvara.ini    (default ~/.config/kelvara/)
//   catch log    $XDG_DATA_HOME/kelvara/data.kvr         (default ~/.local/share/kelvara/)
//   own spots    $XDG_DATA_HOME/kelvara/background/      (beside the installed ones)
// Those folders are made when a record is first written there, never by merely reading.

#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

struct GameFolders {
    // The game's own files: res/, sound/, locale/ and background/. May be read-only.
    std::string game;
    // The options file and the catch log; an empty path when there is nowhere to keep them.
    std::string settings_file;
    std::string catch_log;
    // The player's own fishing-spot pictures, offered beside the game's background/ (a picture there
    // takes the place of the game's of the same name). Empty when the player adds to background/
    // itself.
    std::string player_spots;
    // True when the records are kept in the player's own folders, which are made when a record is
    // first written there; a game folder is never made.
    bool records_in_player_folders = false;
};

// The game's relative folder of fishing-spot pictures.
inline constexpr std::string_view spots_folder = "background";

// Everything beside the program, as in the portable game folder.
GameFolders folders_beside(std::string_view executable);

// The variables the choice reads; a variable that is not set is nullopt.
struct RecordEnvironment {
    std::optional<std::string> home;
    std::optional<std::string> config_home;  // XDG_CONFIG_HOME
    std::optional<std::string> data_home;    // XDG_DATA_HOME

    // The running process's variables; HOME falls back to the password database's home folder.
    static RecordEnvironment of_process();
};

// The folders for the program at `executable`. `installed_game_folder` is where an install keeps
// the game's files, relative to the program's folder ("../share/games/kelvara"); it is used when
// res/ is not beside the program.
GameFolders choose_game_folders(std::string_view executable, std::string_view installed_game_folder,
                                const RecordEnvironment& environment);

// True when this player may write in the folder by its permission bits (root included: a folder
// made read-only is not written into), on a file system mounted for writing.
bool folder_is_writable(const std::string& folder);

// Readies `file`, one of the records, for writing: false when there is nowhere to keep it; its
// folder (and any missing parent) made with mode 0700 when the records are in the player's folders.
// True does not promise the write will succeed.
bool prepare_record_file(const GameFolders& folders, const std::string& file);

// The file of one of the game's relative names ("res\\rod0.png", "background\\sea.jpg"): the
// player's own spot picture where there is an entry of that name, the game folder's otherwise.
std::string game_file(const GameFolders& folders, std::string_view relative_name);

// The spot dialog's note with the folder it names ("background", in quotes) replaced by the folder
// where this player adds pictures, when that is not the game's own.
std::string note_naming_spot_folder(std::string_view note, const GameFolders& folders);

}  // namespace kelvara
