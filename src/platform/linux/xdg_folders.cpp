#include "platform/linux/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file.h"
#include "platform/paths.h"
#include <string_view>
#include <vector>

namespace kelvara {

namespace {

constexpr std::string_view records_name = "kelvara";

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

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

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

PlayerFolders xdg_player_folders(const RecordEnvironment& environment) {
    return PlayerFolders{records_folder(environment.config_home, environment.home, ".config"),
                         records_folder(environment.data_home, environment.home, ".local/share")};
}

std::string xdg_documents_folder(const RecordEnvironment& environment, std::string_view user_dirs) {
    const std::optional<std::string> home = absolute(environment.home);
    std::optional<std::string> named;
    while (!user_dirs.empty()) {
        const std::size_t line_break = user_dirs.find('\n');
        std::string_view line = user_dirs.substr(0, line_break);
        user_dirs.remove_prefix(line_break == std::string_view::npos ? user_dirs.size() : line_break + 1);
        constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
        if (!line.starts_with(key) || !line.ends_with('"') || line.size() < key.size() + 1) continue;
        line = line.substr(key.size(), line.size() - key.size() - 1);
        // The file names the folder absolutely or below the home, and nothing else.
        if (line.starts_with("$HOME/") && home)
            named = *home + std::string(line.substr(5));
        else if (line.starts_with('/'))
            named = std::string(line);
    }
    if (named) return *named;
    return home.value_or(std::string());
}

std::string documents_folder_of_process() {
    const RecordEnvironment environment = RecordEnvironment::of_process();
    const std::string config =
        absolute(environment.config_home) ? *environment.config_home
        : absolute(environment.home)      ? *environment.home + "/.config"
                                          : std::string();
    std::string user_dirs;
    if (!config.empty()) read_small_file(config + "/user-dirs.dirs", 64 * 1024, user_dirs);
    std::string folder = xdg_documents_folder(environment, user_dirs);
    // A documents folder named but not made yet: the home folder holds the file instead.
    if (!folder.empty() && !is_folder(folder)) folder = absolute(environment.home).value_or(std::string());
    return folder;
}

PlayerFolders player_folders_of_process() {
    return xdg_player_folders(RecordEnvironment::of_process());
}

}  // namespace kelvara
