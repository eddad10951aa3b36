#include "platform/linux/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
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

PlayerFolders player_folders_of_process() {
    return xdg_player_folders(RecordEnvironment::of_process());
}

}  // namespace kelvara
