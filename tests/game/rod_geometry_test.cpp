// The rod tip of every picture at every angle, and the angle that puts a tip at a height.

#include <gtest/gtest.h>

#include <cmath>

#include "support/game_fixture.h"

namespace kelvara {
namespace {

using RodGeometry = testing::GameTest;

TEST_F(RodGeometry, TipOfEachPictureAtRest) {
    EXPECT_EQ(game.line_attach_x(0), 465);
    EXPECT_EQ(game.line_attach_y(0), 55);
    // Truncation can lose a pixel against the table's run and rise.
    EXPECT_EQ(game.line_attach_y(2), 88);
    EXPECT_EQ(game.line_attach_x(8), 420);
    EXPECT_EQ(game.line_attach_y(9), 226);
    EXPECT_EQ(game.line_attach_y(15), 313);
}

TEST_F(RodGeometry, TipTurnsWithTheRod) {
    game.rod_angle = 4.0;  // one radian up: off the top of the screen
    EXPECT_EQ(game.line_attach_x(0), 864);
    EXPECT_EQ(game.line_attach_y(0), -136);
    game.rod_angle = -7.0;
    EXPECT_EQ(game.line_attach_x(0), 642);
    EXPECT_EQ(game.line_attach_y(0), 742);
}

TEST_F(RodGeometry, AngleForATipHeight) {
    EXPECT_NEAR(game.rod_angle_for_tip_y(0, 55), 0.0, 1e-12);
    EXPECT_NEAR(game.rod_angle_for_tip_y(0, game.rod_y), -4 * std::atan(270.0 / 375.0), 1e-12);
    // Every picture, at heights within its reach: the tip lands on the asked row (within the
    // pixel that truncation may take).
    for (RodPicture p = 0; p < rod_pictures; ++p) {
        for (const int y : {100, 200, 325, 500, 600}) {
            game.rod_angle = game.rod_angle_for_tip_y(p, y);
            EXPECT_NEAR(game.line_attach_y(p), y, 1) << "picture " << p << " row " << y;
        }
    }
}

TEST_F(RodGeometry, HeightsOutOfReachGiveTheNearestAngleWithinTheLimits) {
    for (RodPicture p = 0; p < rod_pictures; ++p) {
        for (const int y : {-2000, -500, 1200, 5000}) {
            const double angle = game.rod_angle_for_tip_y(p, y);
            EXPECT_TRUE(std::isfinite(angle)) << p << " " << y;
            EXPECT_GE(angle, -7.0) << p << " " << y;
            EXPECT_LE(angle, 4.0) << p << " " << y;
        }
    }
    // Above the reach: the tip straight up (as high as it goes).
    EXPECT_NEAR(game.rod_angle_for_tip_y(0, -2000), 4 * (std::acos(0.0) - std::atan(270.0 / 375.0)), 1e-12);
}

}  // namespace
}  // namespace kelvara
