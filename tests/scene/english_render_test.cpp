// The status display and the help cards drawn for real in English: the English pictures take the
// places of the Japanese ones, and nothing else of the frame changes. Set KELVARA_FRAMES to a folder
// to keep the frames as PNG files for a look.

#include <gtest/gtest.h>

#include "game/fishing_game.h"
#include "platform/headless_kit.h"
#include "platform/language.h"
#include "support/checked_kit.h"
#include "support/frames.h"
#include "scene/fishing_frame.h"

namespace kelvara {
namespace {

using testing::pixel;

struct Rect {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The status of a tired fish at the surface: the depth panels, the lamp, the landing chance and
// the landing help card, in the given language.
std::vector<Rect> draw_status(HeadlessKit& kit, Language language) {
    speak(language, std::string(KELVARA_CATALOGUES_DIR));
    GameGlobals g;
    FishingGame game(g);
    game.load(kit);
    speak(Language::japanese, "");
    g.bait = 10001;
    game.hooked = 1;
    game.fight_state = 0;
    game.sinker_depth = 0;
    kit.clear_screen();
    game.update_status();
    kelvara::draw_status(kit, game);
    // Where the pictures with words lie, each at its place on the status display.
    std::vector<Rect> places;
    const auto at = [&](int x, int y, ImageHandle picture) {
        int w = 0, h = 0;
        kit.image_size(picture, w, h);
        places.push_back({x, y, x + w, y + h});
    };
    at(15, 20, game.img_depth_gauge);
    at(15, 65, game.img_sinker_position);
    at(35, 110, game.img_lamp_red);
    at(30, 120, game.img_landing_chance);
    at(225, 35, game.img_landing_method);
    return places;
}

TEST(EnglishRender, TheStatusAndTheHelpCardTakeTheJapanesePlaces) {
    KELVARA_NEED_PICTURES();
    testing::CheckedKit japanese(KELVARA_GAME_DIR), english(KELVARA_GAME_DIR);
    const std::vector<Rect> places = draw_status(japanese, Language::japanese);
    EXPECT_EQ(draw_status(english, Language::english).size(), places.size());
    testing::keep_frame(english, "status_english");
    testing::keep_frame(japanese, "status_japanese");

    std::vector<int> inside(places.size());
    int outside = 0;
    for (int y = 0; y < 750; ++y)
        for (int x = 0; x < 800; ++x) {
            if (pixel(japanese, x, y) == pixel(english, x, y)) continue;
            bool placed = false;
            for (std::size_t i = 0; i < places.size(); ++i)
                if (places[i].holds(x, y)) ++inside[i], placed = true;
            outside += !placed;
        }
    EXPECT_EQ(outside, 0) << "an English picture reaches outside its Japanese twin's place";
    const char* names[] = {"depth panel", "sinker panel", "lamp", "landing chance", "help card"};
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_GT(inside[i], 100) << "the " << names[i] << " was not drawn in English";
}

}  // namespace
}  // namespace kelvara
