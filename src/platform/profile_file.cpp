#include "platform/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace kelvara {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// One line of the file as it was read, without its line end.
struct Line {
    std::string text;
    std::optional<std::string_view> section() const {
        const auto t = trim(text);
        if (t.size() < 2 || t.front() != '[') return std::nullopt;
        const auto close = t.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        return trim(t.substr(1, close - 1));
    }
    // The key of a "key=value" line.
    std::optional<std::string_view> key() const {
        const auto eq = std::string_view(text).find('=');
        if (eq == std::string_view::npos || section()) return std::nullopt;
        return trim(std::string_view(text).substr(0, eq));
    }
    std::string_view value() const {
        const auto eq = std::string_view(text).find('=');
        auto v = trim(std::string_view(text).substr(eq + 1));
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return v;
    }
};

struct ProfileText {
    std::vector<Line> lines;
    bool crlf = false;  // keep the file's own line ends when it is written back
    bool bom = false;
};

std::optional<ProfileText> read_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string data = buffer.str();
    ProfileText profile;
    std::string_view rest(data);
    if (rest.substr(0, utf8_bom.size()) == utf8_bom) {
        profile.bom = true;
        rest.remove_prefix(utf8_bom.size());
    }
    bool first = true;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            if (first) profile.crlf = true;
        }
        first = false;
        profile.lines.push_back(Line{std::string(line)});
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return profile;
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the whole file next to its final place, syncs it and renames it over the old one.
bool replace_file(const std::string& file, std::string_view data) {
    std::string temp = file + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    struct stat old {};
    const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    std::size_t cut = max_bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string read_profile_string(const std::string& file, std::string_view section, std::string_view key,
                                std::string_view fallback, std::size_t max_chars) {
    const auto profile = read_file(file);
    if (profile) {
        bool in_section = false;
        for (const auto& line : profile->lines) {
            if (const auto name = line.section()) {
                in_section = same_name(*name, section);
            } else if (in_section) {
                if (const auto k = line.key(); k && same_name(*k, key))
                    return std::string(utf8_prefix(line.value(), max_chars));
            }
        }
    }
    return std::string(utf8_prefix(fallback, max_chars));
}

bool write_profile_string(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view value) {
    // A name or value that the line format cannot hold would corrupt the file for every other value.
    const auto breaks_line = [](std::string_view text) { return text.find_first_of("\r\n") != text.npos; };
    if (trim(key).empty() || key.find('=') != key.npos || key.front() == '[' || key.front() == ';' ||
        breaks_line(key) || breaks_line(value) || breaks_line(section) || section.find(']') != section.npos)
        return false;
    ProfileText profile = read_file(file).value_or(ProfileText{});
    const std::string entry = std::string(key) + "=" + std::string(value);

    std::optional<std::size_t> section_line;  // where the section opens
    std::optional<std::size_t> last_in_section;  // last non-blank line of it
    bool done = false;
    for (std::size_t i = 0; i < profile.lines.size() && !done; ++i) {
        const Line& line = profile.lines[i];
        if (const auto name = line.section()) {
            if (section_line) break;  // the section ended
            if (same_name(*name, section)) section_line = i, last_in_section = i;
        } else if (section_line) {
            if (const auto k = line.key(); k && same_name(*k, key)) {
                profile.lines[i].text = entry;
                done = true;
            } else if (!trim(line.text).empty()) {
                last_in_section = i;
            }
        }
    }
    if (!done) {
        if (section_line) {
            profile.lines.insert(profile.lines.begin() + static_cast<long>(*last_in_section) + 1, Line{entry});
        } else {
            profile.lines.push_back(Line{"[" + std::string(section) + "]"});
            profile.lines.push_back(Line{entry});
        }
    }

    std::string data;
    if (profile.bom) data += utf8_bom;
    const std::string_view eol = profile.crlf ? "\r\n" : "\n";
    for (const auto& line : profile.lines) {
        data += line.text;
        data += eol;
    }
    return replace_file(file, data);
}

int leading_int(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double leading_double(std::string_view text) {
    // from_chars reads plain decimals whatever the locale, and unlike strtod never takes "inf",
    // "nan" or hexadecimal.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    const auto digit_at = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    std::size_t j = i < text.size() && text[i] == '-' ? i + 1 : i;
    if (j < text.size() && text[j] == '.') ++j;
    if (!digit_at(j)) return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc()) return 0.0;
    return value;
}

}  // namespace kelvara
