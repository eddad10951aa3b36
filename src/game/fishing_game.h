#pragma once

// The one game object: the rod and line, the bite and fight, the reel, the counters of every picture
// sequence and the handles of every fixed picture. Each phase of the fishing frame is an update, a
// member operation defined in the source file of the subsystem that owns it; the scene draws the
// frame from the game afterwards, without changing it.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/fight_moves.h"
#include "game/globals.h"
#include "game/pictures.h"
#include "platform/dice.h"
#include "platform/painter.h"
#include "platform/tick_input.h"
#include "platform/screen.h"

namespace kelvara {

class Kit;  // start-up loads the pictures through it; nothing else here needs more than drawing

// A rod picture by its number 0..15 (straight to bent almost flat). The game tracks the picture shown
// by its number, so a rod picture that failed to load is still the right picture for every rule.
using RodPicture = int;
constexpr int rod_pictures = 16;

// Screen geometry of the scene, seen from the side.
constexpr int water_line_y = 700;        // screen row of the water surface
constexpr int pixels_per_metre = 350;
constexpr int rod_grip_x = 502;          // the point of every rod, reel and hand picture that is
constexpr int rod_grip_y = 273;          // placed on the grip and turned about

// The rod's angle is kept in quarter radians, and within these limits while the player holds it;
// a lifted catch raised past the top one is landed.
constexpr double rod_angle_per_radian = 4.0;
constexpr double rod_angle_lowest = -7.0;
constexpr double rod_angle_highest = 4.0;

// The rig's state: everything a landing or a change of spot puts back to where a run starts. The
// values here are the start values; reset_rig returns to them by assigning a fresh RigState.
struct RigState {
    int rod_x = 840, rod_y = 325;            // the grip on screen
    int last_mouse_x = 0, last_mouse_y = 0;
    double rod_angle = 0.0;                  // quarter radians, clockwise raises the tip
    int line_x1 = 465, line_y1 = 55;         // the rod tip
    int line_x2 = 465, line_y2 = 700;        // where the line enters the water or the rig hangs
    // Metres; negative above the water.
    double sinker_depth = -((water_line_y - 55.0) / pixels_per_metre - 1.0);
    int bite_running = 0;
    int bite_pattern = 0;                    // 0 none, 1..6
    int bite_tick = 0;
    int strike_window = 0;                   // a forward wheel turn may set the hook
    int hooked = 0;
    int fish_class = 0;                      // 0 none, 1..9
    double bite_depth = 0.0;                 // metres, where the fish on the hook (or the junk) took
    int hooked_ticks = 0;                    // ticks since the hook was set or the junk caught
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

    // The rod's angle in radians, as the pictures are turned.
    double rod_radians() const { return rod_angle / rod_angle_per_radian; }
    int reel_tick = 0;
    int splash_active = 0;
    int splash_tick = -1;
    int scenery_fish_tick = -1;
    int unhooked_anim = 0;
    int unhooked_anim_tick = -1;
    int landing_chance_blink = -1;

    bool operator==(const RigState&) const = default;
};

struct LeapRow;

// What the fishing frame shows of what its updates moved on or left behind: the cell each running
// sequence reached, and where the rig hung before a landing put it back. The drawing reads only the
// game, so a frame can be drawn again, or not at all, without changing the game.
struct FrameShown {
    std::optional<ImageHandle> time_overlay; // the dusk or night tint over the fishing spot
    const LeapRow* leap = nullptr;           // the row of the leap under way
    // The school under way: its fish's picture at their size, and how far it has swum.
    struct School {
        ImageHandle picture;
        int picture_width;
        double scale;
        int dx, dy;
        bool operator==(const School&) const = default;
    };
    std::optional<School> school;
    // A wave of a splash: the cell of img_wave and the line's lower end it is placed by.
    struct Wave {
        int cell, line_x, line_y;
        bool operator==(const Wave&) const = default;
    };
    std::optional<Wave> junk_splash;         // junk dragged along the surface
    // The rig hanging above the water from the line's lower end: the tackle on it and any junk.
    struct Rig {
        int line_x, line_y;
        HookCode hook;
        SinkerCode sinker;
        BaitCode bait;                       // none while a fish is lifted out
        SpeciesCode junk;                    // none without junk
        int junk_size;                       // cm
        bool operator==(const Rig&) const = default;
    };
    std::optional<Rig> rig;
    bool left_hand = false;                  // the hand turning the reel while it winds
    // The fish hanging from the line while it is lifted out: its swing and where the line holds it.
    struct LiftedFish {
        double angle;                        // radians, clockwise
        double mouth_at;                     // fraction of the picture's width
        bool operator==(const LiftedFish&) const = default;
    };
    std::optional<LiftedFish> lifted_fish;
    std::optional<Wave> splash;              // a hooked fish at the surface or being lifted
    bool landing_chance = false;             // the blinking landing chance, in its shown half
    int unhooked_cell = -1;                  // "the fish came off", while it plays

    bool operator==(const FrameShown&) const = default;
};

// The settings and shared state the game reaches by reference: changeable by the game's updates,
// read-only where the game itself is const, as it is for every draw.
template <typename T>
class Shared {
public:
    explicit Shared(T& state) : state_(&state) {}
    T* operator->() { return state_; }
    const T* operator->() const { return state_; }
    T& operator*() { return *state_; }
    const T& operator*() const { return *state_; }

private:
    T* state_;
};

// The lengths, cm, of what comes up from the bottom (the shell and the junk); nothing for any other
// code.
std::optional<std::pair<int, int>> bottom_catch_lengths(SpeciesCode code);

class FishingGame : public RigState, public GamePictures {
public:
    explicit FishingGame(GameGlobals& globals) : g(globals) {}
    FishingGame(const FishingGame&) = delete;
    FishingGame& operator=(const FishingGame&) = delete;

    // Start-up: the start values, then every fixed picture in the order of the picture table.
    void load(Kit& kit);

    // One tick of the fishing frame: every update below, in this order, from the tick's input and
    // with its dice. The state changes only here; the frame is then drawn from the state.
    void update_fishing_frame(const TickInput& in, Dice& dice);

    // --- the phases of the tick ---
    void update_rod_input(const TickInput& in, Dice& dice);
    void apply_time_of_day();
    void spawn_scenery_fish(Dice& dice);
    void update_leaping_fish();
    void update_school();
    void update_rod_and_line(const TickInput& in, Dice& dice);
    void update_reel(const TickInput& in);
    void update_hooked_catch(const TickInput& in, Dice& dice);
    void update_lift_splash(const TickInput& in);  // while left Ctrl is held
    void update_surface_splash();  // otherwise
    void update_status();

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
    RodPicture bite_step(Dice& dice);
    void start_bite_sequence(Dice& dice);
    RodPicture end_bite_sequence(Dice& dice);
    RodPicture fight_step(const TickInput& in, Dice& dice);
    RodPicture lift_out();
    RodPicture tired_sway(Dice& dice);
    // Plays one frame of a fight move; `next` is the move to follow when it ends. A hold shows
    // hold_picture for hold_frames frames.
    RodPicture run_move(Dice& dice, Move move, int next, RodPicture hold_picture = 0);
    RodPicture junk_step();
    RodPicture snag_step(const TickInput& in, Dice& dice);
    void try_snag_or_junk(Dice& dice);
    void pick_junk(Dice& dice);
    // The short splash of junk dragged along the surface.
    void update_junk_splash();

    // --- the species and size of a hooked fish, and the fish hanging from the line ---
    void choose_species(Dice& dice);
    void roll_catch_size(Dice& dice);
    void apply_hook_minimum();
    // What the journal keeps of the catch being landed, taken before the rig is put back.
    CatchStory landed_story() const;
    void update_lifted_fish(const TickInput& in);

    // The local time of day that the automatic fishing time follows, read afresh every frame; a
    // test puts its own clock here.
    struct LocalTime {
        int hour, minute;
    };
    static LocalTime local_time_now();
    std::function<LocalTime()> local_clock = local_time_now;
    // The head half of a species' picture, by the whole picture, for the leap: each species that
    // can leap has its half cut once, at start-up.
    std::vector<std::pair<ImageHandle, ImageHandle>> half_pictures;
    void cut_half_pictures(Painter& painter);
    ImageHandle half_picture(ImageHandle whole) const;

    // What this frame shows of what its updates moved on.
    FrameShown shown;

    // The grip's step and the box it stays in; not part of the rig, a reset keeps them.
    int rod_step = 1;
    int rod_x_min = 805, rod_y_min = 225, rod_x_max = 900, rod_y_max = 425;

    Shared<GameGlobals> g;
};

}  // namespace kelvara
