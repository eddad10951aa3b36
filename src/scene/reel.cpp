// The reel and the hand turning it are drawn on the rod, in the rod picture's frame.

#include "scene/fishing_frame.h"

namespace kelvara {

void draw_reel_and_hand(Painter& painter, const FishingGame& game) {
    const double angle = game.rod_radians();
    const auto cell = static_cast<std::size_t>(game.reel_cell);
    painter.draw_image_rotated(game.rod_x, game.rod_y, rod_grip_x, rod_grip_y, 1.0, angle, game.img_reel[cell], 1, 0);
    if (game.shown.left_hand)
        painter.draw_image_rotated(game.rod_x, game.rod_y, rod_grip_x, rod_grip_y, 1.0, angle, game.img_left_hand[cell],
                               1, 0);
}

}  // namespace kelvara
