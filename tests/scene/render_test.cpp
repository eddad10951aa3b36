// Real frames drawn by the headless kit with the painted pictures: the pixels that matter to a
// player. Set KELVARA_FRAMES to a folder to keep the frames as PNG files for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/program.h"
#include "platform/headless_kit.h"
#include "support/checked_kit.h"
#include "support/frames.h"

namespace kelvara {
namespace {

using testing::pixel;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        KELVARA_NEED_PICTURES();
    }
    static void keep(HeadlessKit& kit, const std::string& name) { testing::keep_frame(kit, name); }
};

TEST_F(RenderTest, StartPositionShowsRodReelLineAndRig) {
    testing::CheckedKit kit(KELVARA_GAME_DIR);
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    program.run_pass();
    keep(kit, "start");
    // The line, light grey, from the tip at (465, 55) down to the rig.
    for (const int y : {70, 200, 300, 390}) EXPECT_EQ(pixel(kit, 465, y), rgb(228, 228, 228)) << y;

    // The same frame without hook, sinker and reel pictures differs exactly where they hang.
    testing::CheckedKit bare(KELVARA_GAME_DIR);
    Program bare_program(bare);
    ASSERT_EQ(bare_program.start(), 0);
    bare_program.globals.hook = -1;
    bare_program.globals.sinker = -1;
    bare_program.game.img_reel.fill(no_image);
    bare_program.run_pass();
    auto differs_near = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixel(kit, x, y) != pixel(bare, x, y)) return true;
        return false;
    };
    EXPECT_TRUE(differs_near(455, 406, 500, 460)) << "no rig below the line's end";
    EXPECT_FALSE(differs_near(0, 0, 440, 750)) << "something else changed";
    EXPECT_TRUE(differs_near(600, 150, 800, 500)) << "no reel on the rod";
}

}  // namespace
}  // namespace kelvara
