// Where the tip of each rod picture lies, so the line leaves the rod exactly at the drawn tip
// whichever picture is shown at whatever angle.

#include <algorithm>
#include <array>
#include <cmath>

#include "game/fishing_game.h"

namespace kelvara {
namespace {

// The tip of each unrotated picture: pixels left of the grip (run) and above it (rise).
struct TipOffset {
    int run, rise;
};
constexpr std::array<TipOffset, rod_pictures> rod_tip_offset = {{
    {375, 270}, {390, 256}, {402, 238}, {412, 221}, {419, 201}, {424, 180}, {426, 161}, {425, 140},
    {421, 119}, {414, 100}, {403, 82},  {392, 66},  {379, 51},  {366, 36},  {350, 24},  {332, 13},
}};

struct Tip {
    double reach;  // from the grip
    double rest;   // angle of the tip above the horizontal, unrotated
};

Tip tip_of(RodPicture p) {
    const TipOffset& t = rod_tip_offset[static_cast<std::size_t>(std::clamp(p, 0, rod_pictures - 1))];
    return {std::sqrt(static_cast<double>(t.run * t.run + t.rise * t.rise)),
            std::atan(static_cast<double>(t.rise) / t.run)};
}

}  // namespace

int FishingGame::line_attach_x(RodPicture p) const {
    const Tip tip = tip_of(p);
    return rod_x - static_cast<int>(std::trunc(tip.reach * std::cos(tip.rest + rod_radians())));
}

int FishingGame::line_attach_y(RodPicture p) const {
    const Tip tip = tip_of(p);
    return rod_y - static_cast<int>(std::trunc(tip.reach * std::sin(tip.rest + rod_radians())));
}

double FishingGame::rod_angle_for_tip_y(RodPicture p, int y) const {
    const Tip tip = tip_of(p);
    const double height = (rod_y - y) / tip.reach;
    if (height >= -1.0 && height <= 1.0) return rod_angle_per_radian * (std::asin(height) - tip.rest);
    // Out of the picture's reach: the tip as high or as low as it goes, within the rod's limits.
    const double reachable = rod_angle_per_radian * (std::asin(std::clamp(height, -1.0, 1.0)) - tip.rest);
    return std::clamp(reachable, rod_angle_lowest, rod_angle_highest);
}

void FishingGame::line_from(RodPicture p, int dx) {
    line_x1 = line_attach_x(p);
    line_y1 = line_attach_y(p);
    line_x2 = line_attach_x(p) + dx;
    line_y2 = water_line_y;
}

RodPicture FishingGame::straight_rod() {
    line_from(0);
    return 0;
}

}  // namespace kelvara
