/*
 * Compares painted paths and sizes with the manifest in both directions and gathers the
 * differences as text. A map from path to manifest row is built first; each painted picture is
 * looked up in it and struck off a second copy, and whatever remains there was never painted.
 */
#include "manifest_check.h"

#include <map>
#include <string_view>

#include "game/picture_manifest.h"

namespace kelvara::art {

namespace {

std::string size_text(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Every picture the manifest expects painted, by its path: the start-up pictures, the icons and
// the English twins of the pictures with words.
std::map<std::string, const manifest::Picture*> expected_paths() {
    std::map<std::string, const manifest::Picture*> expected;
    for (const manifest::Picture& picture : manifest::startup_pictures) {
        expected[manifest::as_path(picture.file)] = &picture;
        // The twin points at the same row as the original, so the English picture is held to the
        // same size.
        if (picture.words != manifest::Words::none)
            expected[manifest::as_path(manifest::in_english(picture.file))] = &picture;
    }
    for (const manifest::Picture& picture : manifest::icon_pictures)
        expected[manifest::as_path(picture.file)] = &picture;
    return expected;
}

}  // namespace

std::string check_against_manifest(const std::vector<PaintedSize>& painted) {
    constexpr std::string_view spots = "background/";
    std::map<std::string, const manifest::Picture*> unpainted = expected_paths();
    // Lookups use this untouched copy, so a path painted twice is found both times, not reported
    // as unknown after its first erase.
    const std::map<std::string, const manifest::Picture*> expected = unpainted;
    std::string problems;
    for (const PaintedSize& picture : painted) {
        if (picture.path.starts_with(spots)) continue;
        const auto row = expected.find(picture.path);
        if (row == expected.end()) {
            problems += picture.path + " is not in the picture manifest\n";
            continue;
        }
        const manifest::Picture& listed = *row->second;
        if (picture.width != listed.width || picture.height != listed.height) {
            problems += picture.path + " is " + size_text(picture.width, picture.height) +
                        ", the manifest says " + size_text(listed.width, listed.height) + "\n";
        }
        // A picture of the wrong size is struck off too, so it isn't also reported as unpainted.
        unpainted.erase(picture.path);
    }
    for (const auto& [path, listed] : unpainted)
        problems += path + " is in the picture manifest but not painted\n";
    return problems;
}

}  // namespace kelvara::art
