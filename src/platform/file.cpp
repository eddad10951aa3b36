/*
 * Reads small files whole under a size limit, and finds unfinished replacements lying beside a
 * file. Reading checks the open file's kind and size first, then loops until a read returns 0
 * bytes. The search lists the folder and keeps the names whose suffix parses; it only reports them
 * and removes nothing.
 */
#include "platform/file.h"

#include <algorithm>
#include <charconv>

#include "platform/paths.h"

namespace kelvara {

Found read_small_file(const std::string& path, std::size_t limit, std::string& data) {
    File file = File::open(path, File::Access::reading);
    if (!file.is_open()) return file.was_missing() ? Found::nothing : Found::other;
    const std::optional<FileOffset> size = file.size();
    if (!file.is_regular_file() || !size || *size > limit) return Found::other;
    // One byte more than the file holds, to see it grew while it was read.
    data.assign(static_cast<std::size_t>(*size) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        // A full buffer must grow, since reading into an empty span would look like the end of the
        // file. The cap of limit + 1 leaves one byte to reveal an oversized file: with limit 10
        // and a file of 8, the buffer goes from 9 to 11.
        if (length == data.size()) data.resize(std::min(data.size() * 2, limit + 1));
        const std::optional<std::size_t> got = file.read(std::span(data).subspan(length));
        if (!got) return Found::other;
        if (*got == 0) break;
        length += *got;
        if (length > limit) return Found::other;
    }
    data.resize(length);
    return Found::file;
}

namespace {

// The process that wrote `name`, when it is a replacement's name for `file_name`.
std::optional<long long> replacement_writer(std::string_view name, std::string_view file_name) {
    if (name.size() <= file_name.size() + 1 || !name.starts_with(file_name) || name[file_name.size()] != '.')
        return std::nullopt;
    const std::string_view rest = name.substr(file_name.size() + 1);
    const auto dash = rest.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return std::nullopt;
    long long process = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, process);
    // Digits alone can still overflow a long long or spell 0; both are refused. For "a.dat", the
    // name "a.dat.412-3" gives 412.
    if (error != std::errc() || process <= 0) return std::nullopt;
    return process;
}

}  // namespace

std::vector<ReplacementLeft> replacements_beside(const std::string& path) {
    std::vector<ReplacementLeft> found;
    if (path.empty() || path.back() == '/') return found;
    const std::string folder = folder_of(path);
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
    const std::string_view file_name = std::string_view(path).substr(path.rfind('/') + 1);
    const auto names = list_folder_entries(folder);
    if (!names) return found;
    for (const std::string& name : *names)
        if (const std::optional<long long> writer = replacement_writer(name, file_name))
            found.push_back({folder + "/" + name, *writer});
    return found;
}

}  // namespace kelvara
