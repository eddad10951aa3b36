// Real frames of the scenery and the status display with the painted pictures: dusk, night under
// the lamp, a school crossing, a leap and a fight at the surface. Set KELVARA_FRAMES to a folder to
// keep them as PNG files for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/program.h"
#include "platform/headless_kit.h"
#include "support/checked_kit.h"
#include "support/frames.h"

namespace kelvara {
namespace {

using testing::pixel;

constexpr double half_pi_single = 1.5707963705062866;

int brightness(Colour c) { return static_cast<int>(((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff)); }

struct Box {
    int x0, y0, x1, y1;
};

// One fishing frame of a freshly started game, set up by `arrange` first.
struct Frame {
    std::unique_ptr<HeadlessKit> kit = std::make_unique<testing::CheckedKit>(KELVARA_GAME_DIR);
    std::unique_ptr<Program> program = std::make_unique<Program>(*kit);

    explicit Frame(const std::function<void(Program&)>& arrange) {
        EXPECT_EQ(program->start(), 0);
        program->globals.time_mode = time_day;
        arrange(*program);
        program->run_pass();
    }
    bool differs_from(Frame& other, Box box) {
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                if (pixel(*kit, x, y) != pixel(*other.kit, x, y)) return true;
        return false;
    }
    // Mean brightness (0..765) over a box, sampled every 4 pixels.
    int mean_brightness(Box box) {
        long sum = 0, n = 0;
        for (int y = box.y0; y < box.y1; y += 4)
            for (int x = box.x0; x < box.x1; x += 4, ++n) sum += brightness(pixel(*kit, x, y));
        return static_cast<int>(sum / n);
    }
    void keep(const std::string& name) { testing::keep_frame(*kit, name); }
};

class SceneryRender : public ::testing::Test {
protected:
    void SetUp() override {
        KELVARA_NEED_PICTURES();
    }
};

TEST_F(SceneryRender, DuskAndNightDarkenTheSpotButNotTheStatus) {
    Frame day([](Program&) {});
    Frame dusk([](Program& p) { p.globals.time_mode = time_dusk; });
    Frame night([](Program& p) { p.globals.time_mode = time_night; });
    Frame lamp([](Program& p) {
        p.globals.time_mode = time_night_lamp;
        p.globals.bait = 10001;
    });
    day.keep("day");
    dusk.keep("dusk");
    night.keep("night");
    lamp.keep("night_lamp");
    const Box sky = {0, 0, 420, 300}, sea = {0, 450, 420, 750};
    EXPECT_LT(dusk.mean_brightness(sky), day.mean_brightness(sky));
    EXPECT_TRUE(dusk.differs_from(day, sea));
    EXPECT_LT(night.mean_brightness(sea), dusk.mean_brightness(sea));
    EXPECT_LT(night.mean_brightness(sea), lamp.mean_brightness(sea)) << "the lamp lights the harbour";
    // The digits lie over the overlay, opaque: untinted at any time.
    for (const Box digits : {Box{100, 20, 140, 60}, Box{155, 20, 175, 60}, Box{100, 65, 140, 105}})
        EXPECT_FALSE(night.differs_from(day, digits));
    // The bait lamp: blue with a bait on, off at the start.
    EXPECT_TRUE(lamp.differs_from(night, {35, 110, 97, 132}));
}

TEST_F(SceneryRender, SchoolCrossing) {
    const auto school = [](Program& p) {
        GameGlobals& g = p.globals;
        g.school_active = 1;
        g.school_species = 50007;
        g.school_size = 20;
        g.school_count = 12;
        g.school_x = 0;
        g.school_y = 520;
        g.school_heading = half_pi_single + 0.2;
        p.game.scenery_fish_tick = 150;
    };
    Frame crossing(school);
    Frame from_right([&](Program& p) {
        school(p);
        p.globals.school_x = 800;
        p.globals.school_heading = -half_pi_single - 0.2;
    });
    Frame empty([](Program& p) { p.globals.school_active = 0; });
    crossing.keep("school");
    from_right.keep("school_from_right");
    // 150 ticks along 0.2 rad: dx 294, dy 59; the heads lie within x 104..294, y 579..759 and the
    // bodies trail a length (70 pixels) behind them, up and to the left.
    EXPECT_TRUE(crossing.differs_from(empty, {60, 540, 300, 750}));
    EXPECT_FALSE(crossing.differs_from(empty, {0, 0, 800, 500}));
    EXPECT_FALSE(crossing.differs_from(empty, {320, 500, 800, 750}));
}

TEST_F(SceneryRender, LeapAndAFightAtTheSurface) {
    Frame leap([](Program& p) {
        GameGlobals& g = p.globals;
        g.leap_active = 1;
        g.leap_species = 50006;
        g.leap_size = 20;
        g.leap_x = 250;
        g.leap_y = 600;
        p.game.scenery_fish_tick = 20;
    });
    leap.keep("leap");
    Frame empty([](Program&) {});
    // At tick 20 the whole fish is clear of the water, its head 105 pixels above the spot.
    EXPECT_TRUE(leap.differs_from(empty, {210, 480, 290, 600}));
    EXPECT_FALSE(leap.differs_from(empty, {0, 400, 200, 750}));
    // The whole leap for a look: rings, head half, tilts, clear of the water, rings again.
    for (const int t : {1, 4, 8, 14, 32, 37, 45, 57}) {
        leap.program->game.scenery_fish_tick = t;
        leap.program->run_pass();
        leap.keep("leap_" + std::to_string(t));
    }
    Frame fight([](Program& p) {
        FishingGame& game = p.game;
        game.hooked = 1;
        game.fish_class = 2;
        game.fight_state = 0;
        game.fight_ticks = 15 * 60;
        game.sinker_depth = 0;
        game.splash_active = 1;
        game.splash_tick = 30;
        p.globals.time_mode = time_dusk;
    });
    fight.keep("fight_tired");
}

}  // namespace
}  // namespace kelvara
