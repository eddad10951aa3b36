#include "scene/fishing_frame.h"

#include <cmath>

#include "game/catalogue.h"

namespace kelvara {
namespace {

// Every splash picture is placed by the same point on the line's lower end.
constexpr int splash_dx = 76, splash_dy = 85;

}  // namespace

void draw_wave(Kit& kit, const FishingGame& game, const FrameShown::Wave& wave) {
    kit.draw_image(wave.line_x - splash_dx, wave.line_y - splash_dy, game.img_wave[static_cast<std::size_t>(wave.cell)],
                   1);
}

void draw_fishing_frame(Kit& kit, const FishingGame& game) {
    kit.draw_image(0, 0, game.g->background_image, 1);
    draw_time_of_day(kit, game);
    draw_leaping_fish(kit, game);
    draw_school(kit, game);
    draw_rod_and_line(kit, game);
    draw_reel_and_hand(kit, game);
    draw_lifted_fish(kit, game);
    draw_splash(kit, game);
    draw_status(kit, game);
}

void draw_time_of_day(Kit& kit, const FishingGame& game) {
    if (game.shown.time_overlay) kit.draw_image(0, 0, *game.shown.time_overlay, 1);
}

// The fish hangs by its mouth from the line's lower end, as long as the catch is.
void draw_lifted_fish(Kit& kit, const FishingGame& game) {
    const std::optional<FrameShown::LiftedFish>& fish = game.shown.lifted_fish;
    if (!fish) return;
    const ImageHandle picture = catalogue_picture(game, game.g->hooked_species);
    int w = 0, h = 0;
    kit.image_size(picture, w, h);
    const int tall = game.g->catch_size * pixels_per_metre / 100;
    if (h > 0)
        kit.draw_image_rotated(game.line_x2, game.line_y2, std::trunc(w * fish->mouth_at), 0,
                               static_cast<double>(tall) / h, fish->angle, picture, 1, 0);
}

void draw_splash(Kit& kit, const FishingGame& game) {
    if (game.shown.splash) draw_wave(kit, game, *game.shown.splash);
}

}  // namespace kelvara
