#pragma once

// The one game object: the rod and line, the bite and fight, the reel, the counters of every picture
// sequence and the handles of every fixed picture. Each phase of the fishing frame is a member
// operation, defined in the source file of the subsystem that owns it.

#include <memory>

#include "game/fight_moves.h"
#include "game/globals.h"
#include "game/pictures.h"
#include "platform/kit.h"

namespace kelvara {

// A rod picture by its number 0..15 (straight to bent almost flat). The game tracks the picture shown
// by its number, so a rod picture that failed to load is still the right picture for every rule.
using RodPicture = int;
constexpr int rod_pictures = 16;

// Screen geometry of the scene, seen from the side.
constexpr int water_line_y = 700;        // screen row of the water surface
constexpr int pixels_per_metre = 350;
constexpr int rod_grip_x = 502;          // the point of every rod, reel and hand picture that is
constexpr int rod_grip_y = 273;          // placed on the grip and turned about

// The rig's state: everything a landing or a change of spot puts back to where a run starts. The
// values here are the start values; reset_rig returns to them by assigning a fresh RigState.
struct RigState {
    int rod_x = 840, rod_y = 325;            // the grip on screen
    int last_mouse_x = 0, last_mouse_y = 0;
    double rod_angle = 0.0;                  // quarter radians, clockwise raises the tip
    int line_x1 = 465, line_y1 = 55;         // the rod tip
    int line_x2 = 465, line_y2 = 700;        // where the line enters the water or the rig hangs
    double sinker_depth = -((700.0 - 55.0) / 350.0 - 1.0);  // metres; negative above the water
    int bite_running = 0;
    int bite_pattern = 0;                    // 0 none, 1..6
    int bite_tick = 0;
    int strike_window = 0;                   // a forward wheel turn may set the hook
    int hooked = 0;
    int fish_class = 0;                      // 0 none, 1..9
    int fight_ticks = 0;
    int move_start_tick = -1;
    int bite_wait = 0;                       // seconds
    int bite_tail = 0;                       // seconds
    int repeat_count = 0;
    int repeat_limit = 0;
    int fight_move = -1;                     // −1 none, 1..8
    int fight_state = -1;                    // 1 fighting, 0 tired, −1 no fish
    int bait_lifted = 0;                     // one frame: the wheel lifted the rig
    int lift_band = 0;
    int lift_band_start = -1;
    int swing_start_tick = -1;
    ImageHandle rod_image = no_image;        // set to img_rod[0] with the pictures
    RodPicture rod_picture = 0;              // the number of rod_image
    int junk_hooked = 0;
    double prev_rod_angle = 0.0;
    double prev_line_out = 0.0;
    int bend_step = 0;
    int snagged = 0;
    int snag_line_y = 0;
    int snag_can_free = 0;
    int reel_turning = 0;
    int reel_cell = 0;                       // 0..3
    int reel_start_cell = 0;
    double line_out = 0.0;                   // quarter metres of line paid out
    int reel_tick = 0;
    int splash_active = 0;
    int splash_tick = -1;
    int scenery_fish_tick = -1;
    int unhooked_anim = 0;
    int unhooked_anim_tick = -1;
    int landing_chance_blink = -1;
};

class FishingGame : public RigState, public GamePictures {
public:
    FishingGame(Kit& kit_, GameGlobals& globals) : kit(kit_), g(globals) {}
    FishingGame(const FishingGame&) = delete;
    FishingGame& operator=(const FishingGame&) = delete;

    // Start-up: the start values, then every fixed picture in the order of the picture table.
    void load();

    // --- the fishing frame, in the order the main loop calls it ---
    int update_rod_input();
    void apply_time_of_day();
    void spawn_scenery_fish();
    void draw_leaping_fish(SpeciesCode species, int size, int x, int y);
    void draw_school(SpeciesCode species, int size, int count, int x, int y, double heading);
    int update_rod_and_line();
    void draw_reel_and_hand();
    int update_hooked_catch();
    void draw_lift_splash();
    void draw_surface_splash();
    void draw_status();

    // --- the rod and the line ---
    void clamp_rod();
    void reset_rig();
    // Screen position of the tip of rod picture p drawn at the grip and the current rod_angle.
    int line_attach_x(RodPicture p) const;
    int line_attach_y(RodPicture p) const;
    // The rod_angle that puts the tip of picture p at screen row y; beyond the picture's reach, the
    // nearest angle it can reach, kept within the rod's limits.
    double rod_angle_for_tip_y(RodPicture p, int y) const;
    // A straight rod: picture 0, the line hanging from its tip down to the water.
    RodPicture straight_rod();
    // Sets the line from the tip of picture p down to the water, dx to the side at the water.
    void line_from(RodPicture p, int dx = 0);

    // --- the steps that choose the rod picture while a fish bites, fights or is lifted, and while
    // junk or a snag holds the line ---
    RodPicture bite_step();
    void start_bite_sequence();
    RodPicture end_bite_sequence();
    RodPicture fight_step();
    RodPicture lift_out();
    RodPicture tired_sway();
    // Plays one frame of a fight move; `next` is the move to follow when it ends. A hold shows
    // hold_picture for hold_frames frames.
    RodPicture run_move(Move move, int next, RodPicture hold_picture = 0);
    RodPicture junk_step();
    RodPicture snag_step();
    void try_snag_or_junk();
    void pick_junk();

    // --- the species and size of a hooked fish, and the fish hanging from the line ---
    void choose_species();
    void roll_catch_size();
    void apply_hook_minimum();
    void draw_lifted_fish();

    // --- scenery and status ---
    void draw_junk_splash();
    // The local time of day that the automatic fishing time follows, read afresh every frame; a
    // test puts its own clock here.
    struct LocalTime {
        int hour, minute;
    };
    static LocalTime local_time_now();
    std::function<LocalTime()> local_clock = local_time_now;
    // The head half of a species' picture, by the whole picture, for the leap: each is cut once.
    std::vector<std::pair<ImageHandle, ImageHandle>> half_pictures;

    // --- the two full screens ---
    void draw_catch_screen();
    void draw_cooler_view();
    // The cooler as last drawn, with the records in it (the view's own business).
    std::shared_ptr<struct CoolerPicture> cooler_picture;

    // The grip's step and the box it stays in; not part of the rig, a reset keeps them.
    int rod_step = 1;
    int rod_x_min = 805, rod_y_min = 225, rod_x_max = 900, rod_y_max = 425;

    Kit& kit;
    GameGlobals& g;
};

}  // namespace kelvara
