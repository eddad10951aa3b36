#pragma once

// The player's own folders on the Linux desktop, as the XDG base-directory rules name them:
//   settings   $XDG_CONFIG_HOME/kelvara    (default ~/.config/kelvara)
//   data       $XDG_DATA_HOME/kelvara      (default ~/.local/share/kelvara)

#include <optional>
#include <string>
#include <string_view>

#include "platform/game_folders.h"

namespace kelvara {

// The variables the rules read; a variable that is not set is nullopt.
struct RecordEnvironment {
    std::optional<std::string> home;
    std::optional<std::string> config_home;  // XDG_CONFIG_HOME
    std::optional<std::string> data_home;    // XDG_DATA_HOME

    // The running process's variables; HOME falls back to the password database's home folder.
    static RecordEnvironment of_process();
};

PlayerFolders xdg_player_folders(const RecordEnvironment& environment);

// The player's documents folder as xdg-user-dirs names it in `user_dirs` (the text of
// $XDG_CONFIG_HOME/user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents"); the home folder itself when
// it names none. Empty when neither is known. Whether the folder is there is for the caller to see.
std::string xdg_documents_folder(const RecordEnvironment& environment, std::string_view user_dirs);

}  // namespace kelvara
