/*
 * Cuts and joins path strings without touching the disk.
 */
#include "platform/paths.h"

namespace kelvara {

std::string folder_of(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    // Cutting at the slash would leave an empty string for a file in the root folder.
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string settings_file_for(std::string_view executable) {
    const auto slash = executable.rfind('/');
    const auto name_start = slash == std::string_view::npos ? 0 : slash + 1;
    // The last dot may belong to a folder: in "/opt/a.b/kelvara" it is at 6, before name_start 9,
    // so ".ini" is appended rather than replacing "b/kelvara".
    const auto dot = executable.rfind('.');
    // A dot that opens the file name (".kelvara") marks a hidden file, not an extension.
    if (dot == std::string_view::npos || dot <= name_start) return std::string(executable) + ".ini";
    return std::string(executable.substr(0, dot)) + ".ini";
}

std::string beside_executable(std::string_view executable, std::string_view name) {
    return folder_of(executable) + "/" + std::string(name);
}

std::string game_file_path(std::string_view game_folder, std::string_view relative_name) {
    std::string path(game_folder);
    path += '/';
    for (const char c : relative_name) path += c == '\\' ? '/' : c;
    return path;
}

}  // namespace kelvara
