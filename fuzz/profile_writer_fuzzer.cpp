// Writing one value into a settings file of any content. The input is a section, a key and a value
// (each a string that a backslash followed by any other byte ends, "\\" standing for a backslash),
// then the file's content. What a player relies on: an accepted write reads back as written, every
// other value reads as before and writing the same value again changes nothing; a refused write
// leaves the file as it was. The game's own writes take names from fishing-spot file names, so odd
// names and values are fair game.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "platform/profile_file.h"

namespace {

using namespace kelvara;
using kelvara::fuzz::fault;
using kelvara::fuzz::shown;

constexpr std::string_view missing = "\x01 missing";

struct Fixture {
    fuzz::GameFolder folder{false};
    std::string file = folder.file("kelvara.ini");
    std::string unwritten = folder.file("unwritten.ini");  // the same content, never written to
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Whether two names are one name in the file: letter case and surrounding blanks do not count.
bool same_name(std::string_view a, std::string_view b) {
    const auto trim = [](std::string_view text) {
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (!text.empty() && blank(text.front())) text.remove_prefix(1);
        while (!text.empty() && blank(text.back())) text.remove_suffix(1);
        return text;
    };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    a = trim(a), b = trim(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string read(const std::string& file, std::string_view section, std::string_view key) {
    return read_profile_string(file, section, key, missing, std::string::npos);
}

std::string where(std::string_view section, std::string_view key, std::string_view value) {
    return "[" + shown(section) + "] " + shown(key) + " = " + shown(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    Fixture& f = fixture();
    FuzzedDataProvider input(bytes, size);
    const std::string section = input.ConsumeRandomLengthString(64);
    const std::string key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(256);
    const std::string before = input.ConsumeRemainingBytesAsString();
    fuzz::write_file(f.file, before);
    fuzz::write_file(f.unwritten, before);

    // Every value the file names, as it reads before the write.
    std::vector<std::pair<std::string, std::string>> names = fuzz::profile_names(before, 16);
    std::vector<std::string> values;
    for (const auto& [s, k] : names) values.push_back(read(f.file, s, k));

    const std::string what = where(section, key, value);
    if (!write_profile_string(f.file, section, key, value)) {
        if (fuzz::read_file(f.file) != before) fault("refused write of " + what + " changed the file");
        return 0;
    }
    const std::string after = fuzz::read_file(f.file);

    if (const std::string got = read(f.file, section, key); got != value)
        fault("accepted write of " + what + " reads back as " + shown(got));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [s, k] = names[i];
        if (same_name(s, section) && same_name(k, key)) continue;
        if (const std::string now = read(f.file, s, k); now != values[i])
            fault("write of " + what + " changed " + where(s, k, values[i]) + " to " + shown(now));
    }
    // Names that only the written file holds were missing before, unless they are the one written.
    for (const auto& [s, k] : fuzz::profile_names(after, 16)) {
        if (same_name(s, section) && same_name(k, key)) continue;
        const std::string now = read(f.file, s, k);
        if (const std::string was = read(f.unwritten, s, k); now != was)
            fault("write of " + what + " changed " + where(s, k, was) + " to " + shown(now));
    }

    // The same write again changes no value and adds nothing, so a value written at every start never
    // grows the file. (Stray line ends may still be tidied.)
    if (!write_profile_string(f.file, section, key, value))
        fault("write of " + what + " was accepted once, then refused");
    if (const std::string again = fuzz::read_file(f.file); again.size() > after.size())
        fault("writing " + what + " a second time grew the file from " + std::to_string(after.size()) +
              " to " + std::to_string(again.size()) + " bytes");
    if (const std::string got = read(f.file, section, key); got != value)
        fault("writing " + what + " a second time reads back as " + shown(got));

    // The file was replaced whole: nothing is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(f.folder.path()))
        if (entry.path() != f.file && entry.path() != f.unwritten)
            fault("a write left " + shown(entry.path().string()) + " beside the file");
    return 0;
}
