#include "platform/file.h"

#include <algorithm>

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

}  // namespace kelvara
