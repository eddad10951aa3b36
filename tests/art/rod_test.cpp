// The rod pictures, the reel and the left hand: drawn rotated about the grip, as the game draws
// them, the painted tip must be where the game starts the line, and the reel and hand must sit on
// the rod in its frame.

#include "picture_file.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kelvara::art_test {
namespace {

constexpr int grip_x = 502;
constexpr int grip_y = 273;

struct Tip {
    int run, rise;
};
constexpr Tip tips[16] = {{375, 270}, {390, 256}, {402, 238}, {412, 221}, {419, 201}, {424, 180},
                          {426, 161}, {425, 140}, {421, 119}, {414, 100}, {403, 82},  {392, 66},
                          {379, 51},  {366, 36},  {350, 24},  {332, 13}};

// The game's rule for the rod tip on screen: the grip on (rod_x, rod_y), turned by rod_angle / 4.
struct ScreenPoint {
    int x, y;
};
ScreenPoint line_attach(int picture, int rod_x, int rod_y, double rod_angle) {
    const double run = tips[picture].run;
    const double rise = tips[picture].rise;
    const double r = std::sqrt(run * run + rise * rise);
    const double phi = std::atan(rise / run);
    const double theta = rod_angle / 4;
    return {rod_x - static_cast<int>(std::trunc(r * std::cos(phi + theta))),
            rod_y - static_cast<int>(std::trunc(r * std::sin(phi + theta)))};
}

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The picture drawn like the kit's draw_image_rotated, on a canvas centred on the grip and big
// enough for the picture at any angle. Coordinates in and out are screen coordinates.
class RotatedDraw {
public:
    static constexpr int half = 650;

    RotatedDraw(const std::string& file, int rod_x, int rod_y, double angle)
        : rod_x_(rod_x), rod_y_(rod_y), canvas_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * half, 2 * half)) {
        Surface picture(cairo_image_surface_create_from_png((game_dir() + "/" + file).c_str()));
        cairo_t* cr = cairo_create(canvas_.get());
        cairo_translate(cr, half, half);
        cairo_rotate(cr, angle);
        cairo_set_source_surface(cr, picture.get(), -grip_x, -grip_y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(canvas_.get());
    }

    int alpha(int screen_x, int screen_y) const { return canvas_alpha(screen_x - rod_x_ + half, screen_y - rod_y_ + half); }

    // How many separate stretches of rod a small circle round (x, y) crosses: one where the rod
    // ends there, two where it runs on through the point.
    int crossings(int x, int y, double radius) const {
        constexpr int samples = 96;
        std::vector<bool> on(samples);
        for (int i = 0; i < samples; ++i) {
            const double a = 2 * 3.14159265358979 * i / samples;
            on[static_cast<std::size_t>(i)] = alpha(x + static_cast<int>(std::lround(radius * std::cos(a))),
                                                    y + static_cast<int>(std::lround(radius * std::sin(a)))) > 100;
        }
        int runs = 0;
        for (int i = 0; i < samples; ++i) {
            if (on[static_cast<std::size_t>(i)] && !on[static_cast<std::size_t>((i + samples - 1) % samples)]) ++runs;
        }
        return runs;
    }

private:
    int canvas_alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= 2 * half || y >= 2 * half) return 0;
        const unsigned char* data = cairo_image_surface_get_data(canvas_.get());
        const int stride = cairo_image_surface_get_stride(canvas_.get());
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        return static_cast<int>(row[x] >> 24);
    }

    int rod_x_, rod_y_;
    Surface canvas_;
};

struct TipCase {
    int picture;
    double rod_angle;
};

std::ostream& operator<<(std::ostream& out, const TipCase& c) {
    return out << "rod" << c.picture << " at " << c.rod_angle;
}

std::vector<TipCase> tip_cases() {
    std::vector<TipCase> cases;
    for (int picture = 0; picture < 16; ++picture) {
        for (double angle : {-7.0, -3.5, 0.0, 2.0, 4.0}) cases.push_back({picture, angle});
    }
    return cases;
}

class RodTip : public testing::TestWithParam<TipCase> {};

// The line drawn from line_attach_x/y starts on the painted tip, within a pixel or two, and the rod
// ends there rather than running on past it.
TEST_P(RodTip, MeetsTheLineAttachPoint) {
    const int rod_x = 840;
    const int rod_y = 325;
    const TipCase c = GetParam();
    const RotatedDraw draw("res/rod" + std::to_string(c.picture) + ".png", rod_x, rod_y, c.rod_angle / 4);
    const ScreenPoint tip = line_attach(c.picture, rod_x, rod_y, c.rod_angle);

    int best = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) best = std::max(best, draw.alpha(tip.x + dx, tip.y + dy));
    }
    EXPECT_GT(best, 128) << "no rod under the line's start at (" << tip.x << ", " << tip.y << ")";

    EXPECT_EQ(draw.crossings(tip.x, tip.y, 8.0), 1) << "the rod does not end at the line's start";
}

INSTANTIATE_TEST_SUITE_P(EveryBendAndAngle, RodTip, testing::ValuesIn(tip_cases()));

class RodPicture : public testing::TestWithParam<int> {
protected:
    PictureFile rod{"res/rod" + std::to_string(GetParam()) + ".png"};
};

TEST_P(RodPicture, HoldsTheGripAndRunsItsButtToTheRight) {
    ASSERT_TRUE(rod.loaded());
    EXPECT_EQ(rod.alpha(grip_x, grip_y), 255) << "the grip point is not on the rod";
    int right_of_grip = 0;
    for (int y = grip_y; y < rod.height(); ++y) {
        for (int x = grip_x + 60; x < rod.width(); ++x) right_of_grip += rod.alpha(x, y) > 128 ? 1 : 0;
    }
    EXPECT_GT(right_of_grip, 300) << "no butt and handle below and right of the grip";
}

INSTANTIATE_TEST_SUITE_P(Rods, RodPicture, testing::Range(0, 16));

class RodBend : public testing::TestWithParam<int> {};

// Bending more with each number: the rod's painted middle sinks from picture to picture.
TEST_P(RodBend, BendsMoreThanThePictureBefore) {
    const PictureFile rod("res/rod" + std::to_string(GetParam()) + ".png");
    const PictureFile before("res/rod" + std::to_string(GetParam() - 1) + ".png");
    // Lowest painted row in the column halfway to the tip.
    auto rod_row = [](const PictureFile& picture, int x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.alpha(x, y) > 128) return y;
        }
        return picture.height();
    };
    const int x = grip_x - 300;
    EXPECT_GT(rod_row(rod, x), rod_row(before, x));
}

INSTANTIATE_TEST_SUITE_P(Rods, RodBend, testing::Range(1, 16));

// The handle's knob in reel cell k: of the pixels that only cell k paints (its handle), the one
// farthest from the middle of all four handles, the shaft they turn on.
std::pair<int, int> knob(int cell, const std::vector<PictureFile>& reels) {
    std::vector<std::vector<std::pair<int, int>>> unique(4);
    double sx = 0;
    double sy = 0;
    int n = 0;
    const PictureFile& first = reels[0];
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            int owner = -1;
            int painted = 0;
            for (int k = 0; k < 4; ++k) {
                if (reels[static_cast<std::size_t>(k)].alpha(x, y) > 60) {
                    owner = k;
                    ++painted;
                }
            }
            if (painted != 1) continue;
            unique[static_cast<std::size_t>(owner)].emplace_back(x, y);
            sx += x;
            sy += y;
            ++n;
        }
    }
    const double cx = sx / std::max(1, n);
    const double cy = sy / std::max(1, n);
    std::pair<int, int> best{-1, -1};
    double best_d = -1;
    for (const auto& [x, y] : unique[static_cast<std::size_t>(cell)]) {
        const double d = std::hypot(x - cx, y - cy);
        if (d > best_d) {
            best_d = d;
            best = {x, y};
        }
    }
    return best;
}

// Skin of the hand, as opposed to its sleeve, within a few pixels of a point.
bool skin_near(const PictureFile& hand, std::pair<int, int> at) {
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const Rgba p = hand.at(at.first + dx, at.second + dy);
            if (p.a > 200 && p.r > 150 && p.r > p.g && p.g > p.b) return true;
        }
    }
    return false;
}

class ReelCell : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            reels.emplace_back("res/reel" + std::to_string(i) + ".png");
            hands.emplace_back("res/lefthand" + std::to_string(i) + ".png");
        }
    }
    std::vector<PictureFile> reels, hands;
};

TEST_P(ReelCell, SitsOnEveryRodPicture) {
    const PictureFile& reel = reels[static_cast<std::size_t>(GetParam())];
    ASSERT_TRUE(reel.loaded());
    for (int picture = 0; picture < 16; ++picture) {
        const PictureFile rod("res/rod" + std::to_string(picture) + ".png");
        int touching = 0;
        for (int y = 0; y < rod.height(); ++y) {
            for (int x = 0; x < rod.width(); ++x) {
                if (rod.alpha(x, y) > 128 && reel.alpha(x, y) > 128) ++touching;
            }
        }
        EXPECT_GT(touching, 30) << "reel" << GetParam() << " floats off rod" << picture;
    }
}

// With the grip at the right end of its range (x 900) and the rod level, most of the reel and a
// good part of the hand are still on the 800-wide screen.
TEST_P(ReelCell, ShowsOnScreenWithTheGripAtItsRightmost) {
    constexpr int screen_edge_in_picture = grip_x - (900 - 800);
    for (const PictureFile* picture : {&reels[static_cast<std::size_t>(GetParam())],
                                       &hands[static_cast<std::size_t>(GetParam())]}) {
        int visible = 0;
        int total = 0;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                if (picture->alpha(x, y) <= 128) continue;
                ++total;
                visible += x < screen_edge_in_picture ? 1 : 0;
            }
        }
        ASSERT_GT(total, 0);
        EXPECT_GT(visible, 400);
    }
    const PictureFile& reel = reels[static_cast<std::size_t>(GetParam())];
    int visible = 0;
    for (int y = 0; y < reel.height(); ++y) {
        for (int x = 0; x < screen_edge_in_picture; ++x) visible += reel.alpha(x, y) > 128 ? 1 : 0;
    }
    EXPECT_GT(visible * 2, reel.opaque_count()) << "less than half the reel is on screen";
}

TEST_P(ReelCell, HandHoldsTheHandleWhereTheReelShowsIt) {
    const int cell = GetParam();
    const PictureFile& hand = hands[static_cast<std::size_t>(cell)];
    ASSERT_TRUE(hand.loaded());
    for (int other = 0; other < 4; ++other) {
        const auto at = knob(other, reels);
        ASSERT_GE(at.first, 0) << "reel" << other << " shows no handle of its own";
        EXPECT_EQ(skin_near(hand, at), other == cell)
            << "lefthand" << cell << " and the knob of reel" << other << " at (" << at.first << ", " << at.second << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, ReelCell, testing::Range(0, 4));

}  // namespace
}  // namespace kelvara::art_test
