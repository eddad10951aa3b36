#include "game/fishing_game.h"

namespace kelvara {

int FishingGame::update_rod_input() { return 0; }

int FishingGame::update_rod_and_line() {
    kit.draw_image_rotated(rod_x, rod_y, rod_grip_x, rod_grip_y, 1.0, rod_angle / 4, rod_image, 1, 0);
    if (line_y1 <= line_y2) kit.draw_line(line_x1, line_y1, line_x2, line_y2, rgb(228, 228, 228), 1);
    return 0;
}

}  // namespace kelvara
