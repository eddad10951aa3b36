// The status display, drawn last over the fishing frame: the water depth and the sinker's depth in
// the top-left corner, the fight's pictures and its seconds while a fish is on, the fish-came-off
// pictures, the snag help and the bait lamp.

#include "scene/status.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/fishing_game.h"
#include "scene/fishing_frame.h"

namespace kelvara {
namespace {

// Top-left corners of the pictures.
struct Place {
    int x, y;
};
constexpr Place depth_gauge_at = {15, 20};
constexpr Place sinker_position_at = {15, 65};
constexpr int water_depth_row = 20, sinker_depth_row = 65;
constexpr Place fight_picture_at = {30, 120};  // Hit, landing chance, fish came off
constexpr Place help_at = {225, 35};           // how to land, how to break the line
constexpr Place lamp_at = {35, 110};
constexpr int readout_tens_x = 100, readout_units_x = 120, readout_tenths_x = 155;
constexpr int seconds_row = 220;
constexpr int seconds_x[] = {70, 90, 110, 130};  // thousands, hundreds, tens, units

// Blue while a bait is on; red when the sinker is in the water with no bait; off otherwise.
ImageHandle bait_lamp(const GamePictures& pictures, BaitCode bait, double sinker_depth) {
    if (bait != none) return pictures.img_lamp_blue;
    return sinker_depth > 0 ? pictures.img_lamp_red : pictures.img_lamp_off;
}

}  // namespace

ReadoutCells number_readout_cells(double v) {
    if (!std::isfinite(v)) return {};
    // Three significant digits d0 d1 d2 of 0.d0d1d2 × 10^p, rounded to nearest.
    char text[16];
    std::snprintf(text, sizeof text, "%.2e", std::fabs(v));
    const int d0 = text[0] - '0', d1 = text[2] - '0', d2 = text[3] - '0';
    const int p = std::atoi(text + 5) + 1;
    const int sign = v < 0 ? negative_sign_cell : sign_cell;
    switch (p) {
        case 0: return {sign, 0, d0};
        case 1: return {sign, d0, d1};
        case 2: return {d0, d1, d2};
        default: return p < 0 ? ReadoutCells{sign, 0, 0} : ReadoutCells{};
    }
}

void draw_number_readout(Painter& painter, const std::array<ImageHandle, digit_cells>& digits, double v, int y) {
    const ReadoutCells cells = number_readout_cells(v);
    const auto draw = [&](int x, int cell) {
        if (cell >= 0) painter.draw_image(x, y, digits[static_cast<std::size_t>(cell)], 0);
    };
    draw(readout_tenths_x, cells.tenths);
    draw(readout_units_x, cells.units);
    draw(readout_tens_x, cells.tens);
}

void draw_status(Painter& painter, const FishingGame& game) {
    const GameGlobals& g = *game.g;
    painter.draw_image(depth_gauge_at.x, depth_gauge_at.y, game.img_depth_gauge, 1);
    painter.draw_image(sinker_position_at.x, sinker_position_at.y, game.img_sinker_position, 1);
    draw_number_readout(painter, game.img_digit, g.water_depth, water_depth_row);
    // Above the water the sinker's depth is negative and shows the negative sign.
    draw_number_readout(painter, game.img_digit, game.sinker_depth, sinker_depth_row);

    if (game.hooked == 1) {
        if (game.fight_state == 1) {
            painter.draw_image(fight_picture_at.x, fight_picture_at.y, game.img_hit, 1);
        } else if (game.fight_state == 0) {
            // The tired fish: the landing chance blinks while the help stays up.
            if (game.shown.landing_chance)
                painter.draw_image(fight_picture_at.x, fight_picture_at.y, game.img_landing_chance, 1);
            painter.draw_image(help_at.x, help_at.y, game.img_landing_method, 0);
        }
        // Whole seconds since the hook set, the last four digits, zero-padded.
        const int s = game.fight_ticks / ticks_per_second;
        for (int k = 0, place = 1000; k < 4; ++k, place /= 10)
            painter.draw_image(seconds_x[k], seconds_row, game.img_digit[static_cast<std::size_t>(s / place % 10)], 0);
    }

    if (game.shown.unhooked_cell >= 0)
        painter.draw_image(fight_picture_at.x, fight_picture_at.y,
                       game.img_unhooked[static_cast<std::size_t>(game.shown.unhooked_cell)], 1);

    if (game.snagged == 1) painter.draw_image(help_at.x, help_at.y, game.img_linebreak_method, 0);

    if (g.indicator_flag == 1)
        painter.draw_image(lamp_at.x, lamp_at.y, bait_lamp(game, g.bait, game.sinker_depth), 0);
}

}  // namespace kelvara
