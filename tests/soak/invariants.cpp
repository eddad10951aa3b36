/*
 * Checks the state of a running game against a table of named rules. Each rule reads one Observed
 * and returns a text of what is wrong, which is empty when the rule holds. Most rules chain their
 * checks on a Faults object, which goes on after a failure, so one text can list several broken
 * fields; the menu rules build theirs from the check marks in the headless kit. The rules change
 * nothing and keep nothing between calls, so they can run in any order, and callers reach them
 * through the span from invariants().
 */
#include "soak/invariants.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "game/catalogue.h"
#include "game/species_tables.h"

namespace kelvara::soak {
namespace {

// Seventeen significant digits tell any two doubles apart. With the default six, a value just over
// a limit of 4 would print as 4 and the message would seem to contradict itself.
std::string show(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}
std::string show(int v) { return std::to_string(v); }
// Without this overload a std::size_t argument would be ambiguous between the int and the double
// version, and the length check on background_name would not compile.
std::string show(std::size_t v) { return std::to_string(v); }

// Gathers what breaks an invariant; a rule that holds costs no text.
class Faults {
public:
    template <typename T>
    Faults& range(std::string_view name, T v, T low, T high) {
        // Both ends belong to the range. The test is written as a negated "inside" because every
        // comparison with NaN is false: NaN therefore counts as outside, which "v < low || v >
        // high" would let through.
        if (!(v >= low && v <= high)) add(name, show(v), "not in [" + show(low) + ", " + show(high) + "]");
        return *this;
    }
    // −1 (idle) or low..high.
    Faults& idle_or(std::string_view name, int v, int low, int high) {
        if (v != -1 && !(v >= low && v <= high))
            add(name, show(v), "neither -1 nor in [" + show(low) + ", " + show(high) + "]");
        return *this;
    }
    Faults& flag(std::string_view name, int v) { return range(name, v, 0, 1); }
    Faults& one_of(std::string_view name, int v, std::initializer_list<int> allowed) {
        for (const int a : allowed)
            if (v == a) return *this;
        // Reached only when no allowed value matched, since a match returns from inside the loop.
        add(name, show(v), "not one of its values");
        return *this;
    }
    Faults& finite(std::string_view name, double v) {
        if (!std::isfinite(v)) add(name, show(v), "not a finite number");
        return *this;
    }
    // A rule between fields; `values` names them with their values, made only when it breaks.
    template <typename Values>
    Faults& that(bool holds, std::string_view rule, Values values) {
        if (!holds) add(rule, values(), "");
        return *this;
    }
    std::string text() const { return text_; }

private:
    // Entries read "name = value why" and are joined by "; ", for example "reel_cell = 4 not in
    // [0, 3]; reel_tick = 97 not in [0, 96]". Rules given through that() pass an empty why, as
    // their values already explain them.
    void add(std::string_view name, const std::string& value, const std::string& why) {
        if (!text_.empty()) text_ += "; ";
        text_ += std::string(name) + " = " + value;
        if (!why.empty()) text_ += " " + why;
    }
    std::string text_;
};

constexpr int ticks_per_second = 60;
constexpr int longest_bite_pattern = 288;    // frames of the longest nibble pattern
// The surface splash cycle takes 97 ticks: after the 96th the counter stands at 96, and the 97th
// puts it back to -1. It is the longest of the sequences that share splash_tick, so its limit
// serves for them all.
constexpr int longest_splash = 96;           // the surface splash, with its pause
constexpr int longest_reel_cycle = 4 * 24;   // four quarter turns letting out with no sinker
constexpr int longest_school_pass = 2000;    // two pixels a tick across the screen, and then some
constexpr int leap_frames = 60;
constexpr int unhooked_frames = 60;
// Eighteen ticks shown and eighteen hidden.
constexpr int landing_chance_cycle = 36;
// Thirty minutes at 60 ticks a second: 30 * 60 * 60 = 108000. This tick still belongs to the
// cycle, and the count returns to 0 after it.
constexpr int cycle_last = 108000;
constexpr int longest_catch_cm = 100;
constexpr int most_seconds = 1000;           // far beyond any wait the tackle and time can make
// This is π/2 rounded to single precision, slightly more than the nearest double. As it is the
// lower limit for the school's heading, a heading of exactly the double's π/2 would fall just
// short of it and be reported.
constexpr double half_pi = 1.5707963705062866;
constexpr double widest_school_turn = 0.78;

bool is_species_or_junk(int code) {
    return (code >= species_first && code <= species_last) || is_junk(code);
}

// The mark of every item in first..last is on exactly for `marked` (none when it is outside).
std::string marks_only(const HeadlessKit& kit, int first, int last, int marked) {
    // Callers pass 0 as `marked` when no item should be on, which relies on 0 lying outside every
    // item range. Both kinds of error are listed, a mark that should be off and one that should be
    // on. The text ends in "; " so that the results of several calls can be joined as they are.
    std::string wrong;
    for (int item = first; item <= last; ++item)
        if (kit.menu_checked(item) != (item == marked))
            wrong += (wrong.empty() ? "" : ", ") + show(item) + (kit.menu_checked(item) ? " on" : " off");
    return wrong.empty() ? "" : "marks " + wrong + " (expected only " + show(marked) + "); ";
}

// Each entry pairs a rule's name with its check. A new rule needs only an entry here, as the span
// takes its length from the array.
const Invariant table[] = {
    {"grip inside its box",
     [](const Observed& o) {
         // The grip is compared with the box stored in the game, and the box is then held to its
         // fixed numbers. Without the second check a box that had drifted would take the grip
         // along with it and the first would still pass.
         const FishingGame& f = o.game;
         return Faults()
             .range("rod_x", f.rod_x, f.rod_x_min, f.rod_x_max)
             .range("rod_y", f.rod_y, f.rod_y_min, f.rod_y_max)
             .that(f.rod_x_min == 805 && f.rod_x_max == 900 && f.rod_y_min == 225 && f.rod_y_max == 425 &&
                       f.rod_step == 1,
                   "grip box and step",
                   [&] {
                       return show(f.rod_x_min) + ".." + show(f.rod_x_max) + " x " + show(f.rod_y_min) + ".." +
                              show(f.rod_y_max) + " step " + show(f.rod_step);
                   })
             .text();
     }},
    {"rod_angle within [-7, 4] but for this frame's own turn",
     [](const Observed& o) { return Faults().range("rod_angle", o.game.rod_angle, o.angle_low, o.angle_high).text(); }},
    {"no NaN or infinity in a double",
     [](const Observed& o) {
         // For prev_rod_angle and prev_line_out this is the only check in the table, and
         // school_heading has a range only while a school is active. A NaN here would otherwise
         // spread into later frames unreported.
         const FishingGame& f = o.game;
         return Faults()
             .finite("rod_angle", f.rod_angle)
             .finite("sinker_depth", f.sinker_depth)
             .finite("prev_rod_angle", f.prev_rod_angle)
             .finite("prev_line_out", f.prev_line_out)
             .finite("line_out", f.line_out)
             .finite("water_depth", o.g.water_depth)
             .finite("school_heading", o.g.school_heading)
             .text();
     }},
    {"sinker between the rod's reach and the bottom",
     [](const Observed& o) {
         Faults faults;
         // The lowest a rig can hang is the line's first metre below a tip raised as high as the rod
         // reaches, less what the reel can wind in.
         faults.range("sinker_depth", o.game.sinker_depth, -4.0, 16.0);
         // The bottom limits the sinker only in a fishing frame. In other frames the sinker may
         // lie deeper than water_depth says, and just the fixed limits of -4 and 16 apply.
         if (o.fishing_frame)
             faults.that(o.game.sinker_depth <= o.g.water_depth, "sinker_depth <= water_depth", [&] {
                 return show(o.game.sinker_depth) + " > " + show(o.g.water_depth);
             });
         return faults.text();
     }},
    {"line ends within the rod's reach of the screen",
     [](const Observed& o) {
         const FishingGame& f = o.game;
         // The ends may well lie off the screen, so this wide limit is there to catch coordinates
         // that run away.
         constexpr int far = 5000;
         return Faults()
             .range("line_x1", f.line_x1, -far, far)
             .range("line_y1", f.line_y1, -far, far)
             .range("line_x2", f.line_x2, -far, far)
             .range("line_y2", f.line_y2, -far, far)
             .text();
     }},
    {"line paid out no less than the reel can wind in",
     [](const Observed& o) { return Faults().range("line_out", o.game.line_out, -8.0, 1e7).text(); }},
    {"water depth of a fishing spot",
     [](const Observed& o) { return Faults().range("water_depth", o.g.water_depth, 2.0, 15.9).text(); }},
    {"bite sequence",
     [](const Observed& o) {
         // The limit for bite_tick comes from the current wait and tail. With a wait of 10 and a
         // tail of 5 seconds it is 60 * 15 + 288 + 1 = 1189. Code that shortens either of them
         // while a bite is running must therefore see to bite_tick as well.
         const FishingGame& f = o.game;
         return Faults()
             .flag("bite_running", f.bite_running)
             .range("bite_pattern", f.bite_pattern, 0, 6)
             .range("bite_wait", f.bite_wait, 0, most_seconds)
             .range("bite_tail", f.bite_tail, 0, most_seconds)
             .range("bite_tick", f.bite_tick, 0,
                    ticks_per_second * (f.bite_wait + f.bite_tail) + longest_bite_pattern + 1)
             .flag("strike_window", f.strike_window)
             .flag("bait_lifted", f.bait_lifted)
             .text();
     }},
    {"repeats of a repeating sequence",
     [](const Observed& o) {
         // The count may stand one past the limit, so with a repeat_limit of 3 a repeat_count of 4
         // still passes and 5 does not.
         return Faults()
             .range("repeat_limit", o.game.repeat_limit, 0, 10)
             .range("repeat_count", o.game.repeat_count, 0, o.game.repeat_limit + 1)
             .text();
     }},
    {"a hooked fish fights or is tired, in a class and a move",
     [](const Observed& o) {
         const FishingGame& f = o.game;
         Faults faults;
         faults.flag("hooked", f.hooked).one_of("fight_move", f.fight_move, {-1, 1, 2, 3, 4, 5, 6, 7, 8});
         // With a fish on, the move must be 1 to 8, so the -1 allowed above is for the time
         // without one. With no fish, class and state must be exactly 0 and -1, written as ranges
         // of a single value, while fight_move may keep any value from the list above.
         if (f.hooked == 1)
             faults.range("fish_class", f.fish_class, 1, 9)
                 .range("fight_state", f.fight_state, 0, 1)
                 .range("fight_move", f.fight_move, 1, 8);
         else
             faults.range("fish_class", f.fish_class, 0, 0).range("fight_state", f.fight_state, -1, -1);
         return faults.text();
     }},
    {"fight clock and the sequences counted on it",
     [](const Observed& o) {
         // Start ticks are readings of fight_ticks, so none can lie ahead of it: with the clock at
         // 120, a move_start_tick of 121 breaks the rule. Whatever sets the clock back to 0 must
         // reset these starts too. The clock's own limit of 1 << 30 is about 207 days at 60 ticks
         // a second.
         const FishingGame& f = o.game;
         Faults faults;
         faults.range("fight_ticks", f.fight_ticks, 0, 1 << 30)
             .idle_or("move_start_tick", f.move_start_tick, 0, f.fight_ticks)
             .range("lift_band", f.lift_band, 0, 9)
             .idle_or("swing_start_tick", f.swing_start_tick, 0, f.fight_ticks);
         // A lost fish's band stays until the next hook set starts the lift afresh.
         if (f.hooked == 1) faults.idle_or("lift_band_start", f.lift_band_start, 0, f.fight_ticks);
         return faults.text();
     }},
    {"rod picture is one of the sixteen, and its handle",
     [](const Observed& o) {
         const FishingGame& f = o.game;
         Faults faults;
         faults.range("rod_picture", f.rod_picture, 0, rod_pictures - 1);
         // The index is tested again because range() only records a fault and carries on; without
         // this a bad rod_picture would read outside img_rod.
         if (f.rod_picture >= 0 && f.rod_picture < rod_pictures)
             faults.that(f.rod_image == f.img_rod[static_cast<std::size_t>(f.rod_picture)], "rod_image", [&] {
                 return show(f.rod_image) + " is not img_rod[" + show(f.rod_picture) + "]";
             });
         return faults.text();
     }},
    {"a fish, a snag and junk exclude each other",
     [](const Observed& o) {
         // The three flags are 0 or 1, so their sum counts how many things hang on the line. 0
         // means none, and a sum of 2 names two at once.
         const FishingGame& f = o.game;
         Faults faults;
         faults.flag("junk_hooked", f.junk_hooked)
             .flag("snagged", f.snagged)
             .flag("snag_can_free", f.snag_can_free)
             .range("bend_step", f.bend_step, 0, 2)
             .that(f.hooked + f.snagged + f.junk_hooked <= 1, "hooked + snagged + junk_hooked <= 1", [&] {
                 return show(f.hooked) + " + " + show(f.snagged) + " + " + show(f.junk_hooked);
             });
         // A snag holds the tip where the rod could reach, moved by the reel a few pixels a tick.
         if (f.snagged == 1) faults.range("snag_line_y", f.snag_line_y, -1000, 2000);
         // A sazae comes up under the junk flag as well, so it is accepted beside the codes
         // is_junk knows. The size must be at least 1 here, while the general catch rule further
         // down allows 0.
         if (f.junk_hooked == 1)
             faults
                 .that(o.g.hooked_species == sazae || is_junk(o.g.hooked_species), "junk on the hook",
                       [&] { return "hooked_species " + show(o.g.hooked_species); })
                 .range("catch_size of the junk", o.g.catch_size, 1, longest_catch_cm);
         return faults.text();
     }},
    {"reel",
     [](const Observed& o) {
         const FishingGame& f = o.game;
         return Faults()
             .flag("reel_turning", f.reel_turning)
             .range("reel_cell", f.reel_cell, 0, 3)
             .range("reel_start_cell", f.reel_start_cell, 0, 3)
             .range("reel_tick", f.reel_tick, 0, longest_reel_cycle)
             .text();
     }},
    {"splash at the line",
     [](const Observed& o) {
         // The tick is not tied to the flag on purpose of this check: the junk splash advances
         // splash_tick without touching splash_active, so a running tick with the flag at 0 is a
         // valid state.
         return Faults()
             .flag("splash_active", o.game.splash_active)
             .idle_or("splash_tick", o.game.splash_tick, 0, longest_splash)
             .text();
     }},
    {"leaping fish and school",
     [](const Observed& o) {
         const GameGlobals& g = o.g;
         // The leap and the school count on this one tick, each with its own limit, which is why
         // only one of them may be active at a time.
         const int t = o.game.scenery_fish_tick;
         Faults faults;
         faults.flag("leap_active", g.leap_active)
             .flag("school_active", g.school_active)
             .that(g.leap_active + g.school_active <= 1, "one scenery fish at a time", [&] {
                 return show(g.leap_active) + " + " + show(g.school_active);
             });
         // The leap's fields are looked at only while it is active, and the school's likewise
         // below. Values left over from an earlier one are no fault.
         if (g.leap_active == 1)
             faults.idle_or("scenery_fish_tick", t, 0, leap_frames)
                 .that(find_species(g.leap_species) != nullptr, "leap_species",
                       [&] { return show(g.leap_species); })
                 .range("leap_size", g.leap_size, 8, 25)
                 .range("leap_x", g.leap_x, 0, 600)
                 .range("leap_y", g.leap_y, 400, 750);
         if (g.school_active == 1)
             faults.idle_or("scenery_fish_tick", t, 0, longest_school_pass)
                 .that(find_species(g.school_species) != nullptr, "school_species",
                       [&] { return show(g.school_species); })
                 .range("school_size", g.school_size, 8, 25)
                 .range("school_count", g.school_count, 1, 20)
                 .one_of("school_x", g.school_x, {0, 800})
                 .range("school_y", g.school_y, 500, 750)
                 .range("|school_heading|", std::fabs(g.school_heading), half_pi, half_pi + widest_school_turn);
         // With neither active the shared tick must be back at -1, so ending a leap or a school
         // means resetting the tick along with the flag.
         if (g.leap_active == 0 && g.school_active == 0) faults.range("idle scenery_fish_tick", t, -1, -1);
         return faults.text();
     }},
    {"status sequences",
     [](const Observed& o) {
         // The blink counter is not tied to the fight's state: it keeps its place while the hit
         // picture shows, so it can stand in mid-cycle with no landing chance on the screen.
         const FishingGame& f = o.game;
         return Faults()
             .flag("unhooked_anim", f.unhooked_anim)
             .idle_or("unhooked_anim_tick", f.unhooked_anim_tick, 0, unhooked_frames)
             .idle_or("landing_chance_blink", f.landing_chance_blink, 0, landing_chance_cycle)
             .text();
     }},
    {"tackle codes",
     [](const Observed& o) {
         const int h = o.g.hook, s = o.g.sinker, b = o.g.bait;
         return Faults()
             .that(h == none || (h >= hook_first && h <= hook_last), "hook", [&] { return show(h); })
             .that(s == none || (s >= sinker_first && s <= sinker_last), "sinker", [&] { return show(s); })
             .that(b == none || (b >= bait_first && b <= bait_last), "bait", [&] { return show(b); })
             .text();
     }},
    {"options",
     [](const Observed& o) {
         // The ranges of atari_frequency and hit_probability have five values each, one for each
         // menu item. The rule on option marks further down computes its items from these numbers,
         // and a value outside would point at an item beyond the group.
         return Faults()
             .range("atari_frequency", o.g.atari_frequency, 1, 5)
             .flag("batelost_flag", o.g.batelost_flag)
             .flag("indicator_flag", o.g.indicator_flag)
             .flag("sound_flag", o.g.sound_flag)
             .flag("vibration_flag", o.g.vibration_flag)
             .range("hit_probability", o.g.hit_probability, -2, 2)
             .text();
     }},
    {"fishing time",
     [](const Observed& o) {
         const GameGlobals& g = o.g;
         Faults faults;
         // A time_mode of 0 means that no time has been chosen yet. Daytime appears as 0 in
         // effective_time and not as time_day, so time_day is a valid mode but not a valid
         // effective time.
         faults.that(g.time_mode == 0 || (g.time_mode >= time_day && g.time_mode <= time_auto_cycle), "time_mode",
                     [&] { return show(g.time_mode); })
             .one_of("effective_time", g.effective_time, {0, time_dusk, time_night, time_night_lamp})
             .range("auto_cycle_tick", g.auto_cycle_tick, 0, cycle_last);
         return faults.text();
     }},
    {"screens and flags",
     [](const Observed& o) {
         // The lower limit for the name's length is spelled std::size_t{0} because range() takes
         // one type for all three numbers, and a plain 0 would be an int.
         const GameGlobals& g = o.g;
         Faults faults;
         faults.flag("catch_screen_open", g.catch_screen_open)
             .flag("cooler_view_open", g.cooler_view_open)
             .flag("spot_changed", g.spot_changed)
             .flag("rig_above_water", g.rig_above_water)
             .range("background_name's length", g.background_name.size(), std::size_t{0},
                    GameGlobals::max_background_name)
             .range("background_image", g.background_image, -1, 1 << 30);
         return faults.text();
     }},
    {"the catch on the hook or on the catch screen",
     [](const Observed& o) {
         // The rule tightens in steps. At any time the species is none or a known code and the
         // size may be 0. An open catch screen needs both a species and a size. A hooked fish in a
         // fishing frame must also pass ever_caught, which leaves less room than a valid code; its
         // class and bait are added to the text only to help trace the fault.
         const GameGlobals& g = o.g;
         Faults faults;
         faults.that(g.hooked_species == none || is_species_or_junk(g.hooked_species), "hooked_species",
                     [&] { return show(g.hooked_species); })
             .range("catch_size", g.catch_size, 0, longest_catch_cm);
         if (g.catch_screen_open == 1)
             faults.that(g.hooked_species != none && g.catch_size > 0, "a catch to show on the catch screen", [&] {
                 return "hooked_species " + show(g.hooked_species) + ", catch_size " + show(g.catch_size);
             });
         // From the frame of the hook set on, a hooked fish is one of the species that are caught.
         if (o.fishing_frame && o.game.hooked == 1)
             faults.that(ever_caught(g.hooked_species) && g.catch_size > 0, "a hooked fish has a species and a size",
                         [&] {
                             return "hooked_species " + show(g.hooked_species) + ", catch_size " +
                                    show(g.catch_size) + ", fish_class " + show(o.game.fish_class) + ", bait " +
                                    show(g.bait);
                         });
         return faults.text();
     }},
    {"menu marks mirror the hook and the sinker",
     [](const Observed& o) {
         // Codes and menu commands run in the same order, so the distance from the first code is
         // also the distance from the first item: hook_first + 2 belongs to hook_chinu1 + 2.
         // Reordering either list alone would break this. 0 stands for no mark at all.
         const int hook_item = o.g.hook == none ? 0 : command::hook_chinu1 + (o.g.hook - hook_first);
         const int sinker_item = o.g.sinker == none ? 0 : command::sinker_b + (o.g.sinker - sinker_first);
         std::string wrong = marks_only(o.kit, command::hook_chinu1, command::hook_chinu5, hook_item);
         // "オモリなし" may keep its mark when a broken leader took the sinker: none is on either way.
         if (o.g.sinker != none)
             wrong += marks_only(o.kit, command::sinker_b, command::no_sinker, sinker_item);
         else
             wrong += marks_only(o.kit, command::sinker_b, command::sinker_6b, 0);
         return wrong;
     }},
    {"menu marks mirror the bait",
     [](const Observed& o) {
         // Each bait is judged by two conditions, because in some states the mark may be either on
         // or off. A mark that is on must be allowed, and one that is off must not be required.
         // For a natural bait on the hook while the catch screen is open, both pass. With no bait,
         // a soft lure's mark may be on but a natural bait's may not.
         std::string wrong;
         for (const BaitRow& bait : bait_table) {
             const bool on = o.kit.menu_checked(bait.command);
             // A new fishing spot takes a soft lure off the hook but not its mark.
             const bool may_be_on = o.g.bait == bait.code || (is_soft_lure(bait.code) && o.g.bait == none);
             // A landing takes the natural baits' marks at once; the bait itself goes with the catch
             // when the catch screen closes.
             const bool must_be_on = o.g.bait == bait.code && (is_soft_lure(bait.code) || o.g.catch_screen_open == 0);
             if ((on && !may_be_on) || (!on && must_be_on))
                 wrong += (wrong.empty() ? "" : ", ") + show(bait.command) + (on ? " on" : " off");
         }
         return wrong.empty() ? wrong : "marks " + wrong + " with bait " + show(o.g.bait) + "; ";
     }},
    {"menu marks mirror the options",
     [](const Observed& o) {
         // The items are worked out from the values: a frequency of 3 gives frequency_1 - 1 + 3,
         // the third item, and a hit_probability of -2 gives hit_3 - 2, the first. This needs
         // consecutive command numbers within each group. A time_mode of 0 expects no time mark.
         const GameGlobals& g = o.g;
         const int frequency_item = command::frequency_1 - 1 + g.atari_frequency;
         const int hit_item = command::hit_3 + g.hit_probability;
         const int time_item = g.time_mode == 0 ? 0 : command::time_day + (g.time_mode - time_day);
         std::string wrong = marks_only(o.kit, command::frequency_1, command::frequency_5, frequency_item) +
                             marks_only(o.kit, command::hit_1, command::hit_5, hit_item) +
                             marks_only(o.kit, command::time_day, command::time_auto_cycle, time_item);
         const auto against = [&](MenuCommand item, int flag, const char* name) {
             // The mark must be on exactly when the flag is 1; any other value counts as off here,
             // and the options rule reports values other than 0 and 1.
             if (o.kit.menu_checked(item) != (flag == 1)) wrong += show(item) + " against " + name + "; ";
         };
         against(command::indicator, g.indicator_flag, "indicator_flag");
         against(command::bait_lost_events, g.batelost_flag, "batelost_flag");
         against(command::sound_effects, g.sound_flag, "sound_flag");
         against(command::pad_rumble, g.vibration_flag, "vibration_flag");
         return wrong;
     }},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and callers need not
// copy it.
std::span<const Invariant> invariants() { return table; }

}  // namespace kelvara::soak
