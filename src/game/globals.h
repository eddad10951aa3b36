#pragma once

// What the menu handler, the fishing-spot dialog and the settings file share with the game object.
// One instance lives in the entry routine for the whole run and is reached by reference.

#include <string>

#include "game/codes.h"
#include "platform/painter.h"

namespace kelvara {

// What the journal tells of the catch on the catch screen, taken as it was landed: the tackle and
// the fishing spot may be changed while the catch is shown, and the rig is put back as it lands.
struct CatchStory {
    std::string spot;              // the fishing spot's file name
    double depth_m = 0.0;          // where it bit (or the junk was caught), metres below the surface
    int fight_ticks = 0;           // from the hook set (or the junk caught) to the landing
    BaitCode bait = none;
    HookCode hook = none;
    SinkerCode sinker = none;
    int effective_time = 0;        // the fishing time in force, as effective_time holds it

    bool operator==(const CatchStory&) const = default;
};

struct GameGlobals {
    double water_depth = 4.0;          // metres at the current fishing spot
    HookCode hook = hook_chinu3;
    SinkerCode sinker = sinker_5b;
    BaitCode bait = none;
    int atari_frequency = 3;           // bite frequency 1..5
    int batelost_flag = 1;             // bait-lost and leader-break events are played
    int indicator_flag = 1;            // the bait lamp is shown
    int sound_flag = 1;                // the game's sounds are heard
    int vibration_flag = 1;            // a gamepad rumbles with the bite, the fight and a break
    SpeciesCode hooked_species = none; // on the hook or on the catch screen
    SpeciesCode leap_species = none;
    int leap_size = -1;
    SpeciesCode school_species = none;
    int school_size = -1;
    int rig_above_water = 1;           // tackle may be changed while the rig hangs above the water
    ImageHandle background_image = 0;  // the fishing-spot picture
    std::string background_name;       // its file name in background/, at most 127 bytes
    int hit_probability = 0;           // hook-set option −2..2
    int catch_size = 0;                // cm; 0 none
    CatchStory catch_story;            // of the catch on the catch screen
    int catch_screen_open = 0;
    int cooler_view_open = 0;
    int book_open = 0;                 // the fish book, over the cooler view when that is open
    TimeOfDayMode time_mode = 0;       // 0 until a fishing time is chosen or read
    int auto_cycle_tick = 0;           // the 30-minute cycle, 0..108000
    int spot_changed = 0;              // a new spot waits for the next rod-and-line update
    int effective_time = 0;            // 0 (day), 200002, 200003 or 200004, set every fishing frame
    int leap_active = 0;
    int leap_x = 0, leap_y = 0;
    int school_active = 0;
    int school_count = 0;              // 1..20
    int school_x = 0, school_y = 0;
    double school_heading = 0.0;       // radians

    // What the menu's marks show beyond the variables above (the marks are worked out from both):
    int bait_spent = 0;                // the natural bait went with the landed catch: the catch
                                       // screen still names it, the menu no longer marks it
    BaitCode lure_taken_off = none;    // a soft lure a new fishing spot took off keeps its mark
                                       // until another bait is chosen or the leader breaks
    int no_sinker_chosen = 0;          // "オモリなし" was the last sinker item chosen; it keeps its
                                       // mark when a broken leader takes the sinker

    // Longest fishing-spot name kept (the rest of a longer name is cut).
    static constexpr std::size_t max_background_name = 127;

    bool operator==(const GameGlobals&) const = default;
};

}  // namespace kelvara
