#include "scene/fishing_frame.h"

#include <cmath>

#include "game/catalogue.h"

namespace kelvara {
namespace {

// Every splash picture is placed by the same point on the line's lower end.
constexpr int splash_dx = 76, splash_dy = 85;

}  // namespace

void draw_wave(Painter& painter, const FishingGame& game, const FrameShown::Wave& wave) {
    painter.draw_image(wave.line_x - splash_dx, wave.line_y - splash_dy, game.img_wave[static_cast<std::size_t>(wave.cell)],
                   1);
}

void draw_fishing_frame(Painter& painter, const FishingGame& game) {
    painter.draw_image(0, 0, game.g->background_image, 1);
    draw_time_of_day(painter, game);
    draw_leaping_fish(painter, game);
    draw_school(painter, game);
    draw_rod_and_line(painter, game);
    draw_reel_and_hand(painter, game);
    draw_lifted_fish(painter, game);
    draw_splash(painter, game);
    draw_status(painter, game);
}

void draw_time_of_day(Painter& painter, const FishingGame& game) {
    if (game.shown.time_overlay) painter.draw_image(0, 0, *game.shown.time_overlay, 1);
}

// The fish hangs by its mouth from the line's lower end, as long as the catch is.
void draw_lifted_fish(Painter& painter, const FishingGame& game) {
    const std::optional<FrameShown::LiftedFish>& fish = game.shown.lifted_fish;
    if (!fish) return;
    const ImageHandle picture = catalogue_picture(game, game.g->hooked_species);
    int w = 0, h = 0;
    painter.image_size(picture, w, h);
    const int tall = game.g->catch_size * pixels_per_metre / 100;
    if (h > 0)
        painter.draw_image_rotated(game.line_x2, game.line_y2, std::trunc(w * fish->mouth_at), 0,
                               static_cast<double>(tall) / h, fish->angle, picture, 1, 0);
}

void draw_splash(Painter& painter, const FishingGame& game) {
    if (game.shown.splash) draw_wave(painter, game, *game.shown.splash);
}

}  // namespace kelvara
