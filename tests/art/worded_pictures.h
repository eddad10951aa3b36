#pragma once

// The pictures with words. The painter paints each in Japanese into res/ and again in English into
// res/en/ under the same name, at the same size, so the game can load either set with the same
// arithmetic.

#include <ostream>
#include <string_view>

namespace kelvara::art_test {

struct WordedPicture {
    const char* file;
    bool floats;  // drawn with transparency around its words, so nothing stops them at the edges
};

inline constexpr WordedPicture worded_pictures[] = {
    {"suishin.png", false},          {"omoriichi.png", false},        {"off.png", false},
    {"blue_on.png", false},          {"red_on.png", false},           {"LandingChance.png", true},
    {"SorryUnhooking!0.png", true},  {"SorryUnhooking!1.png", true},  {"SorryUnhooking!2.png", true},
    {"SorryUnhooking!3.png", true},  {"SorryUnhooking!4.png", true},  {"landing_method.png", false},
    {"linebreak_method.png", false}, {"Congratulation.png", true},    {"Congratulation2.png", true},
    {"restart_method.png", false},   {"result_method.png", false},
};

// Where each language's pictures are, relative to the game folder.
inline constexpr std::string_view japanese_folder = "res/";
inline constexpr std::string_view english_folder = "res/en/";
inline constexpr std::string_view language_folders[] = {japanese_folder, english_folder};

inline std::ostream& operator<<(std::ostream& out, const WordedPicture& p) { return out << p.file; }

inline bool is_worded(std::string_view file) {
    for (const WordedPicture& picture : worded_pictures) {
        if (file == picture.file) return true;
    }
    return false;
}

}  // namespace kelvara::art_test
