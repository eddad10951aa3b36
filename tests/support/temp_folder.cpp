/*
 * Makes a randomly named folder under the system's temporary one, and writes and reads whole files
 * in it as raw bytes. Its path is kept as UTF-8 text and turned into a library path for each use.
 * The destructor removes the whole tree.
 */
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace kelvara::testing {

namespace {

// The game's paths are UTF-8 on every machine; the library is told so, or Windows reads them in
// the local code page.
std::filesystem::path from_utf8(std::string_view path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string to_utf8(const std::filesystem::path& path) {
    // The generic form has '/' between names, which file() relies on when it joins paths.
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

TempFolder::TempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("kelvara-test-" + std::to_string(names() % 1000000000000));
        std::error_code error;
        // Creating is itself the test for a free name: it gives false when the folder already
        // exists, and another number is tried.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = to_utf8(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps file system errors from being thrown out of a destructor.
    std::filesystem::remove_all(from_utf8(path_), ignored);
}

void TempFolder::write(std::string_view name, std::string_view contents) const {
    const std::filesystem::path target = from_utf8(file(name));
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << contents;
}

std::string TempFolder::read(std::string_view name) const {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(from_utf8(file(name)), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace kelvara::testing
