#include "platform/profile_file.h"

#include <optional>
#include <vector>

#include "platform/file.h"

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

ProfileText parse(std::string_view rest) {
    ProfileText profile;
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

// Anything but a sane file (a folder, a FIFO, a file too big or unreadable) reads as no settings
// and is never replaced.
Found read_file(const std::string& file, ProfileText& profile) {
    std::string data;
    const Found found = read_small_file(file, max_profile_bytes, data);
    profile = found == Found::file ? parse(data) : ProfileText{};
    return found;
}

// Whether the line format can hold the entry: a line break anywhere, "=" in the key or a key that
// reads as a section or a comment would corrupt the file for every other value.
bool can_hold(const ProfileEntry& entry) {
    const auto breaks_line = [](std::string_view text) { return text.find_first_of("\r\n") != text.npos; };
    const std::string_view key = trim(entry.key);
    return !key.empty() && key.find('=') == key.npos && key.front() != '[' && key.front() != ';' &&
           !breaks_line(entry.key) && !breaks_line(entry.value) && !breaks_line(entry.section) &&
           entry.section.find(']') == entry.section.npos;
}

// A value as it is written on its line. Reading trims blanks around a value and takes off one pair
// of enclosing double quotes, so a value that begins or ends with a blank or a quote is written in
// quotes: it then reads back exactly as it was given (a fishing spot's name may end with a blank).
std::string stored_value(std::string_view value) {
    if (!value.empty() &&
        (is_blank(value.front()) || is_blank(value.back()) || value.front() == '"' || value.back() == '"'))
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

// Sets one value in the lines of the file: the key's line replaced, or a line added at the end of its
// section, or the section added at the end of the file.
void set_value(ProfileText& profile, const ProfileEntry& entry) {
    // Names are compared as they are read back, without surrounding blanks: a key written with a
    // blank at its end (a fishing spot's file name may have one) is found again, not added anew.
    const std::string_view section = trim(entry.section), key = trim(entry.key);
    std::string line_text = std::string(key) + "=" + stored_value(entry.value);
    std::optional<std::size_t> section_line;     // where the section opens
    std::optional<std::size_t> last_in_section;  // last non-blank line of it
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        const Line& line = profile.lines[i];
        if (const auto name = line.section()) {
            if (section_line) break;  // the section ended
            if (same_name(*name, section)) section_line = i, last_in_section = i;
        } else if (section_line) {
            if (const auto k = line.key(); k && same_name(*k, key)) {
                profile.lines[i].text = std::move(line_text);
                return;
            }
            if (!trim(line.text).empty()) last_in_section = i;
        }
    }
    if (section_line) {
        profile.lines.insert(profile.lines.begin() + static_cast<long>(*last_in_section) + 1,
                             Line{std::move(line_text)});
    } else {
        profile.lines.push_back(Line{"[" + std::string(section) + "]"});
        profile.lines.push_back(Line{std::move(line_text)});
    }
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
    ProfileText profile;
    if (read_file(file, profile) == Found::file) {
        bool in_section = false;
        for (const auto& line : profile.lines) {
            if (const auto name = line.section()) {
                in_section = same_name(*name, trim(section));
            } else if (in_section) {
                if (const auto k = line.key(); k && same_name(*k, trim(key)))
                    return std::string(utf8_prefix(line.value(), max_chars));
            }
        }
    }
    return std::string(utf8_prefix(fallback, max_chars));
}

bool write_profile_string(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view value) {
    const ProfileEntry entry{section, key, value};
    return write_profile_strings(file, std::span(&entry, 1));
}

bool write_profile_strings(const std::string& file, std::span<const ProfileEntry> entries) {
    ProfileText profile;
    const Found found = read_file(file, profile);
    // What cannot be read whole cannot be written back whole; a read-only file is the player's word.
    if (found == Found::other || (found == Found::file && !may_write_file(file))) return false;
    bool all = true, any = false;
    for (const ProfileEntry& entry : entries) {
        if (!can_hold(entry)) {
            all = false;
            continue;
        }
        set_value(profile, entry);
        any = true;
    }
    if (!any) return false;

    std::string data;
    if (profile.bom) data += utf8_bom;
    const std::string_view eol = profile.crlf ? "\r\n" : "\n";
    for (const auto& line : profile.lines) {
        data += line.text;
        data += eol;
    }
    return replace_file_atomically(file, data) && all;
}

void remove_leftover_writes(const std::string& file) { remove_leftover_replacements(file); }

}  // namespace kelvara
