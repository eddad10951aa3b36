#include "platform/game_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/paths.h"

namespace kelvara {

namespace {

constexpr std::string_view records_name = "kelvara";
constexpr std::string_view settings_name = "kelvara.ini";
constexpr std::string_view catch_log_name = "data.kvr";

bool is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The XDG rules take only absolute paths; a relative or empty value counts as not set.
std::optional<std::string> absolute(const std::optional<std::string>& path) {
    if (path && !path->empty() && path->front() == '/') return path;
    return std::nullopt;
}

// "$XDG_…_HOME/kelvara", or the home's default for it; nothing when neither is known.
std::string records_folder(const std::optional<std::string>& xdg_home, const std::optional<std::string>& home,
                           std::string_view default_under_home) {
    if (const auto base = absolute(xdg_home)) return *base + "/" + std::string(records_name);
    if (const auto base = absolute(home))
        return *base + "/" + std::string(default_under_home) + "/" + std::string(records_name);
    return {};
}

std::string in_folder(const std::string& folder, std::string_view name) {
    return folder.empty() ? std::string() : folder + "/" + std::string(name);
}

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

GameFolders folders_beside(std::string_view executable) {
    return GameFolders{folder_of(executable), settings_file_for(executable),
                       beside_executable(executable, catch_log_name), {}};
}

RecordEnvironment RecordEnvironment::of_process() {
    RecordEnvironment environment{variable("HOME"), variable("XDG_CONFIG_HOME"), variable("XDG_DATA_HOME")};
    if (!absolute(environment.home)) {
        // Started without a usable HOME (by a service, or with env -i): the account's own home.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir)
            environment.home = std::string(found->pw_dir);
    }
    return environment;
}

GameFolders choose_game_folders(std::string_view executable, std::string_view installed_game_folder,
                                const RecordEnvironment& environment) {
    const std::string program_folder = folder_of(executable);
    std::string game = program_folder;
    if (!is_folder(program_folder + "/res")) {
        const std::string installed =
            std::filesystem::path(program_folder + "/" + std::string(installed_game_folder)).lexically_normal();
        if (is_folder(installed + "/res")) game = installed;
    }
    // A game folder the player can write to keeps the records beside the pictures, as it always has.
    if (folder_is_writable(game)) {
        const std::string_view program = executable.substr(executable.rfind('/') + 1);
        return GameFolders{game, settings_file_for(game + "/" + std::string(program.empty() ? "kelvara" : program)),
                           game + "/" + std::string(catch_log_name), {}};
    }
    const std::string config = records_folder(environment.config_home, environment.home, ".config");
    const std::string data = records_folder(environment.data_home, environment.home, ".local/share");
    return GameFolders{game, in_folder(config, settings_name), in_folder(data, catch_log_name),
                       in_folder(data, spots_folder), true};
}

bool folder_is_writable(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // access() sees read-only mounts and access lists; root passes it whatever the bits say.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return true;
}

bool prepare_record_file(const GameFolders& folders, const std::string& file) {
    if (file.empty()) return false;
    const std::string folder = folder_of(file);
    if (!folders.records_in_player_folders || is_folder(folder)) return true;
    // Each missing folder on the way is made in turn, private to this player, as the XDG rules ask.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return is_folder(folder);
}

std::string game_file(const GameFolders& folders, std::string_view relative_name) {
    if (!folders.player_spots.empty() && relative_name.size() > spots_folder.size() &&
        relative_name.starts_with(spots_folder) &&
        (relative_name[spots_folder.size()] == '\\' || relative_name[spots_folder.size()] == '/')) {
        // Any entry of the name counts, so a player's unusable file never shows the game's under it.
        const std::string own = game_file_path(folders.player_spots, relative_name.substr(spots_folder.size() + 1));
        struct stat st {};
        if (::lstat(own.c_str(), &st) == 0) return own;
    }
    return game_file_path(folders.game, relative_name);
}

std::string note_naming_spot_folder(std::string_view note, const GameFolders& folders) {
    std::string text(note);
    if (folders.player_spots.empty()) return text;
    const std::string quoted = "\"" + std::string(spots_folder) + "\"";
    if (const auto at = text.find(quoted); at != std::string::npos)
        text.replace(at, quoted.size(), "\"" + folders.player_spots + "\"");
    return text;
}

}  // namespace kelvara
