#pragma once

// What the fuzz targets share: a private game folder per fuzzing process, so that no input ever
// touches a player's settings, catch log or pictures, and one way to report a broken promise.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvara::fuzz {

// A fresh folder laid out like the game folder (the program is taken to be <folder>/kelvara), removed
// when the process ends normally. With pictures, res/ is a link to the painted pictures of a built
// game folder: KELVARA_FUZZ_PICTURES names that folder, the main build's game folder by default.
class GameFolder {
  public:
    explicit GameFolder(bool with_pictures);
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

  private:
    std::string path_;
};

// Section/key pairs a settings file names: at most `limit` of its key lines (with the section they
// are in), an odd pair cut from the raw bytes, and a key with no name.
std::vector<std::pair<std::string, std::string>> profile_names(std::string_view data, std::size_t limit);

void write_file(const std::string& file, std::string_view contents);
std::string read_file(const std::string& file);
bool file_exists(const std::string& file);

// The bytes of a text with everything unprintable escaped (a long one cut short), for messages.
std::string shown(std::string_view text);

// A promise the game makes to the player does not hold: the message goes to stderr and the process
// aborts, so libFuzzer keeps the input that did it.
[[noreturn]] void fault(std::string_view message);

}  // namespace kelvara::fuzz
