// Real frames with the painted pictures: a tired fish lifted out hangs by its mouth from the line's
// end, and a boot hangs from the rig. Set KELVARA_FRAMES to a folder to keep the frames as PNG files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/program.h"
#include "platform/headless_kit.h"
#include "support/checked_kit.h"
#include "support/frames.h"

namespace kelvara {
namespace {

using testing::pixel;

struct Box {
    int x0, y0, x1, y1;
};

class HangingCatchRender : public ::testing::Test {
  protected:
    void SetUp() override {
        KELVARA_NEED_PICTURES();
    }
    static void keep(HeadlessKit& kit, const std::string& name) { testing::keep_frame(kit, name); }
    // Renders a frame of the same scene twice, once without the catch's picture, and checks
    // that the two differ under the line's end and nowhere else.
    void check(const std::string& name, const std::function<void(Program&)>& scene,
               ImageHandle GamePictures::*picture, int tall) {
        testing::CheckedKit kit(KELVARA_GAME_DIR), bare(KELVARA_GAME_DIR);
        Program program(kit), bare_program(bare);
        ASSERT_EQ(program.start(), 0);
        ASSERT_EQ(bare_program.start(), 0);
        scene(program);
        scene(bare_program);
        bare_program.game.*picture = no_image;
        program.run_pass();
        bare_program.run_pass();
        keep(kit, name);
        const int x = program.game.line_x2, y = program.game.line_y2;
        auto differs = [&](Box box) {
            for (int py = std::max(box.y0, 0); py < std::min(box.y1, 750); ++py)
                for (int px = std::max(box.x0, 0); px < std::min(box.x1, 800); ++px)
                    if (pixel(kit, px, py) != pixel(bare, px, py)) return true;
            return false;
        };
        EXPECT_TRUE(differs({x - 4, y + 2, x + 5, y + 12})) << "nothing hangs at the line's end";
        EXPECT_TRUE(differs({x - 60, y + tall - 20, x + 60, y + tall}))
            << "the catch is shorter than its length";
        EXPECT_FALSE(differs({x - 80, y + tall + 3, x + 80, 750})) << "the catch is longer than its length";
        EXPECT_FALSE(differs({0, 0, 800, y - 1})) << "something above the line's end changed";
    }
};

TEST_F(HangingCatchRender, ALiftedFishHangsByItsMouth) {
    int swing_start = -1;
    const auto lifted = [&swing_start](Program& p) {
        p.game.hooked = 1;
        p.game.swing_start_tick = swing_start;
        p.game.fight_state = 0;
        p.game.fight_ticks = 400;
        p.game.line_out = 1.5;  // the fish just out of the water
        p.globals.hooked_species = 50004;
        p.globals.catch_size = 40;
        static_cast<HeadlessKit&>(p.kit).set_key(key::left_ctrl, true);
    };
    check("lifted_kurodai", lifted, &GamePictures::img_catch_kurodai, 140);
    swing_start = 392;  // eight frames into the swing: turned a sixth of a half turn
    check("lifted_kurodai_swung", lifted, &GamePictures::img_catch_kurodai, 140);
}

TEST_F(HangingCatchRender, ABootHangsFromTheRig) {
    const auto boot = [](Program& p) {
        p.game.junk_hooked = 1;
        p.game.line_out = 1.5;
        p.globals.hooked_species = 60002;
        p.globals.catch_size = 20;
    };
    check("boot", boot, &GamePictures::img_catch_nagagutsu, 70);
}

}  // namespace
}  // namespace kelvara
