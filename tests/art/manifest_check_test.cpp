// The painter refuses a set of pictures that strays from the picture manifest, and says what is
// wrong: the game would open a missing picture in vain, never open one under another name, and
// place one of another size wrongly.

#include "manifest_check.h"
#include "manifest_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvara::art_test {
namespace {

using art::PaintedSize;

// What the painter paints when all is well: every picture at its size, the English twins of the
// pictures with words, the icons, and a fishing spot, which is the player's and not the manifest's.
std::vector<PaintedSize> as_listed() {
    std::vector<PaintedSize> sizes;
    for (const manifest::Picture& picture : manifest::startup_pictures) {
        sizes.push_back({painted(picture), picture.width, picture.height});
        if (picture.words != manifest::Words::none)
            sizes.push_back({painted_in_english(picture), picture.width, picture.height});
    }
    for (const manifest::Picture& icon : manifest::icon_pictures)
        sizes.push_back({painted(icon), icon.width, icon.height});
    sizes.push_back({"background/sea.jpg", 800, 750});
    return sizes;
}

PaintedSize& find(std::vector<PaintedSize>& sizes, const std::string& path) {
    const auto found = std::ranges::find(sizes, path, &PaintedSize::path);
    if (found == sizes.end()) throw std::logic_error(path + " is not among the painted pictures");
    return *found;
}

void drop(std::vector<PaintedSize>& sizes, const std::string& path) {
    std::erase_if(sizes, [&](const PaintedSize& s) { return s.path == path; });
}

TEST(ManifestCheck, PassesThePicturesAsListedAndAnyFishingSpot) {
    EXPECT_EQ(art::check_against_manifest(as_listed()), "");
}

struct Stray {
    const char* what;
    void (*change)(std::vector<PaintedSize>&);
    const char* problems;
};

std::ostream& operator<<(std::ostream& out, const Stray& s) { return out << s.what; }

const Stray strays[] = {
    {"a picture of another size",
     [](std::vector<PaintedSize>& s) { find(s, "res/rod3.png").height = 361; },
     "res/rod3.png is 640 x 361, the manifest says 640 x 360\n"},
    {"an English twin of another size than the Japanese",
     [](std::vector<PaintedSize>& s) { find(s, "res/en/suishin.png").width = 210; },
     "res/en/suishin.png is 210 x 40, the manifest says 198 x 40\n"},
    {"a picture the game never opens",
     [](std::vector<PaintedSize>& s) { s.push_back({"res/rod16.png", 640, 360}); },
     "res/rod16.png is not in the picture manifest\n"},
    {"a picture under a name that differs in case",
     [](std::vector<PaintedSize>& s) { find(s, "res/Hit.png").path = "res/hit.png"; },
     "res/hit.png is not in the picture manifest\nres/Hit.png is in the picture manifest but not painted\n"},
    {"an English twin of a picture without words",
     [](std::vector<PaintedSize>& s) { s.push_back({"res/en/Hit.png", 190, 96}); },
     "res/en/Hit.png is not in the picture manifest\n"},
    {"a listed picture left unpainted",
     [](std::vector<PaintedSize>& s) { drop(s, "res/cooler.png"); },
     "res/cooler.png is in the picture manifest but not painted\n"},
    {"an English twin left unpainted",
     [](std::vector<PaintedSize>& s) { drop(s, "res/en/off.png"); },
     "res/en/off.png is in the picture manifest but not painted\n"},
    {"a desktop icon size left unpainted",
     [](std::vector<PaintedSize>& s) { drop(s, "icons/hicolor/48x48/apps/kelvara.png"); },
     "icons/hicolor/48x48/apps/kelvara.png is in the picture manifest but not painted\n"},
};

class StrayPictures : public testing::TestWithParam<Stray> {};

TEST_P(StrayPictures, AreRefusedWithWhatIsWrong) {
    std::vector<PaintedSize> sizes = as_listed();
    GetParam().change(sizes);
    EXPECT_EQ(art::check_against_manifest(sizes), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(ManifestCheck, StrayPictures, testing::ValuesIn(strays));

}  // namespace
}  // namespace kelvara::art_test
