// The rod in the player's hand, turned about the grip, the line from its tip, and above the water the
// rig hanging from the line's lower end: hook, sinker, bait and any junk on it.

#include "game/catalogue.h"
#include "scene/fishing_frame.h"

namespace kelvara {
namespace {

constexpr Colour line_colour = rgb(228, 228, 228);

// Tackle hangs from the line's lower end by a point 5 pixels into its picture; missing tackle has no
// picture.
void draw_tackle(Painter& painter, const FishingGame& game, const FrameShown::Rig& rig, int code) {
    const ImageHandle picture = catalogue_picture(game, code);
    if (picture != no_image) painter.draw_image(rig.line_x - 5, rig.line_y, picture, 1);
}

// Junk hangs by its middle, as long as its size.
void draw_junk(Painter& painter, const FishingGame& game, const FrameShown::Rig& rig) {
    const ImageHandle junk = catalogue_picture(game, rig.junk);
    int w = 0, h = 0;
    painter.image_size(junk, w, h);
    const int height = rig.junk_size * pixels_per_metre / 100;
    if (h > 0) painter.draw_image_rotated(rig.line_x, rig.line_y, w / 2, 0, static_cast<double>(height) / h, 0, junk, 1, 0);
}

}  // namespace

void draw_rod_and_line(Painter& painter, const FishingGame& game) {
    if (game.shown.junk_splash) draw_wave(painter, game, *game.shown.junk_splash);
    if (const auto& rig = game.shown.rig) {
        draw_tackle(painter, game, *rig, rig->hook);
        draw_tackle(painter, game, *rig, rig->sinker);
        draw_tackle(painter, game, *rig, rig->bait);
        if (rig->junk != none) draw_junk(painter, game, *rig);
    }
    painter.draw_image_rotated(game.rod_x, game.rod_y, rod_grip_x, rod_grip_y, 1.0, game.rod_radians(),
                           game.rod_image, 1, 0);
    if (game.line_y1 <= game.line_y2)
        painter.draw_line(game.line_x1, game.line_y1, game.line_x2, game.line_y2, line_colour, 1);
}

}  // namespace kelvara
