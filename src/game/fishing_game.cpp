#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::load() {
    load_pictures(kit, *this);
    static_cast<RigState&>(*this) = RigState{};
    rod_image = img_rod[0];
}

void FishingGame::update_fishing_frame() {
    update_rod_input();
    apply_time_of_day();
    if (g->leap_active == 0 && g->school_active == 0) spawn_scenery_fish();
    update_leaping_fish();
    update_school();
    update_rod_and_line();
    update_reel();
    update_hooked_catch();
    if (kit.key_down(key::left_ctrl) != 0)
        update_lift_splash();
    else
        update_surface_splash();
    update_status();
}

}  // namespace kelvara
