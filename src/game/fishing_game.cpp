/*
 * Start-up fills the pictures before resetting the rig, and each tick then runs the updates in
 * sequence on the shared game state.
 */
#include "game/fishing_game.h"

#include "platform/kit.h"

namespace kelvara {

void FishingGame::load(Kit& kit) {
    sizes.clear();
    half_pictures.clear();
    load_pictures(kit, *this);
    cut_half_pictures(kit);
    // Assigns only the RigState base, so the pictures just loaded stay; rod_image falls back to
    // no_image and must be set afterwards.
    static_cast<RigState&>(*this) = RigState{};
    rod_image = img_rod[0];
}

void FishingGame::update_fishing_frame(const TickInput& in, Dice& dice) {
    update_rod_input(in, dice);
    apply_time_of_day();
    // A new scenery fish may appear only while neither a leap nor a school is under way.
    if (g->leap_active == 0 && g->school_active == 0) spawn_scenery_fish(dice);
    update_leaping_fish();
    update_school();
    update_rod_and_line(in, dice);
    update_reel(in);
    update_hooked_catch(in, dice);
    if (in.key_down(key::left_ctrl))
        update_lift_splash(in);
    else
        update_surface_splash();
    update_status();
}

}  // namespace kelvara
