/*
 * Sets up and tears down a fuzzing process's folder, moves whole files in and out of it, and turns
 * raw input bytes into names to look up and text fit to print. Trouble with the surroundings, such
 * as a folder that cannot be made or a failed write, prints a line and exits with status 1. A
 * broken promise goes through fault, which aborts instead, so the two ends can be told apart.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelvara::fuzz {

namespace fs = std::filesystem;

namespace {

// Every input writes files and the settings file is synced on each write: a memory file system keeps
// that from costing a disk flush per input.
fs::path temporary_root() {
    const char* chosen = std::getenv("TMPDIR");
    std::error_code ignored;
    if ((!chosen || !*chosen) && fs::is_directory("/dev/shm", ignored) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    // A TMPDIR that is set and not empty wins over /dev/shm: this call reads it itself.
    return fs::temp_directory_path();
}

}  // namespace

GameFolder::GameFolder(bool with_pictures) {
    std::string pattern = (temporary_root() / "kelvara-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so afterwards pattern holds the real folder name.
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "kelvara fuzz: cannot make a temporary game folder\n");
        std::exit(1);
    }
    path_ = pattern;
    if (!with_pictures) return;
    const char* chosen = std::getenv("KELVARA_FUZZ_PICTURES");
    const fs::path pictures = fs::path(chosen && *chosen ? chosen : KELVARA_FUZZ_DEFAULT_PICTURES) / "res";
    std::error_code error;
    // Checked before linking, because a symlink to a missing folder is made without an error.
    if (!fs::is_regular_file(pictures / "rod0.png", error)) {
        std::fprintf(stderr,
                     "kelvara fuzz: no painted pictures in %s; build the game first (./play.sh) or set "
                     "KELVARA_FUZZ_PICTURES to a built game folder\n",
                     pictures.c_str());
        std::exit(1);
    }
    // Linked, never copied into: the fuzzer only reads the pictures.
    fs::create_directory_symlink(fs::absolute(pictures), fs::path(path_) / "res", error);
    // The target is absolute because a relative one would be resolved from the link's own folder.
    if (error) {
        std::fprintf(stderr, "kelvara fuzz: cannot link %s: %s\n", pictures.c_str(), error.message().c_str());
        std::exit(1);
    }
}

GameFolder::~GameFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);  // removes the link, not the pictures it points to
}

namespace {

std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// The limit counts key lines only, and two pairs always follow them: "[A]\nx=1" gives (A, x), then
// the 7 bytes as both halves, then A with an empty key.
std::vector<std::pair<std::string, std::string>> profile_names(std::string_view data, std::size_t limit) {
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    std::string_view rest = data;
    while (!rest.empty() && names.size() < limit) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == rest.npos ? std::string_view() : rest.substr(end + 1);
        const std::string_view t = trim(line);
        // Tested before '=', so "[a]=b" opens section a, while "[a=b" without a bracket to close
        // it is a key line.
        if (t.size() >= 2 && t.front() == '[' && t.find(']') != t.npos) {
            section = std::string(trim(t.substr(1, t.find(']') - 1)));
        } else if (const auto eq = line.find('='); eq != line.npos) {
            names.emplace_back(section, std::string(trim(line.substr(0, eq))));
        }
    }
    // The two cuts overlap below 32 bytes: 20 bytes give 0 to 15 and 4 to 19.
    const std::size_t odd = std::min<std::size_t>(data.size(), 16);
    names.emplace_back(std::string(data.substr(0, odd)), std::string(data.substr(data.size() - odd)));
    names.emplace_back(section, "");
    return names;
}

void write_file(const std::string& file, std::string_view contents) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Flushing brings a late write error out here; a failed open also ends here.
    if (!out.flush()) {
        std::fprintf(stderr, "kelvara fuzz: cannot write %s\n", file.c_str());
        std::exit(1);
    }
}

// A file that cannot be opened reads as empty, just like an empty one.
std::string read_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool file_exists(const std::string& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

std::string shown(std::string_view text) {
    constexpr std::size_t longest = 120;
    std::string out = "\"";
    for (const char c : text.substr(0, longest)) {
        // Where char is signed, a byte such as 0xe9 would be negative and print with more than two
        // hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    out += '"';
    if (text.size() > longest) out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void fault(std::string_view message) {
    std::fprintf(stderr, "\n*** kelvara fuzz fault: %.*s\n\n", static_cast<int>(message.size()),
                 message.data());
    std::abort();
}

}  // namespace kelvara::fuzz
