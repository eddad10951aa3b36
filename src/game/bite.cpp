// Bites: a fish shows itself only through the rod tip. A sequence is a quiet wait, one of six
// nibble patterns with the strike window open while the fish holds the bait, a quiet tail, and at
// its end perhaps a stolen bait. How soon fish bite is decided by the waits, shaped by the tackle,
// the time of day and the bite-frequency option when each sequence starts.

#include <array>

#include "game/tackle_loss.h"
#include "game/catalogue.h"
#include "game/fishing_game.h"
#include "game/timeline.h"

namespace kelvara {
namespace {

using W = Window;

// One sharp nibble.
constexpr TimelineRow pattern_1[] = {
    {0, 5, 1, 0, 0, W::open},
    {6, until_tail_ends, 0, 0, 0, W::closed},
};
// A nibble that holds.
constexpr TimelineRow pattern_2[] = {
    {0, 5, 1, 0, 0, W::open},
    {6, 23, 2},
    {24, until_tail_ends, 0, 0, 0, W::closed},
};
// A pull that draws the tip down and lets it spring back.
constexpr TimelineRow pattern_3[] = {
    {0, 5, 1, 0, 0, W::open},
    {6, 8, 2},
    {9, 11, 3},
    {12, 14, 4},
    {15, 32, 5, -0.01},
    {33, 38, 0, +0.03},
    {39, until_tail_ends, 0, 0, 0, W::closed},
};
// Rapid taps: one nibble, repeated (see bite_pattern_4_step).
constexpr TimelineRow pattern_4[] = {
    {0, 5, 1, 0, 0, W::open},
    {6, 8, 0},
};
constexpr int pattern_4_repeat_frame = 9;
// Patterns 5 and 6 begin alike: taps, a pause, more taps, then the tip drawn down.
constexpr TimelineRow taps_then_draw[] = {
    {0, 5, 1, 0, 0, W::open},
    {6, 65, 0},
    {66, 68, 1},
    {69, 71, 0},
    {72, 74, 1},
    {75, 164, 0},
    {165, 170, 1},
    {171, 173, 2},
    {174, 176, 3},
    {177, 179, 4},
    {180, 182, 5},
};
// Then the fish takes the bait.
constexpr TimelineRow takes_it[] = {
    {183, 185, 6, -0.05},
    {186, 203, 7, -0.05},
    {204, 209, 0, +0.175},
    {210, until_tail_ends, 0, 0, 0, W::closed},
};
// Or takes it harder, twice, drawing the line along the wall; no tail.
constexpr TimelineRow takes_it_twice[] = {
    {183, 185, 6},
    {186, 188, 7},
    {189, 191, 8},
    {192, 194, 9, -0.1},
    {195, 212, 10, -0.1},
    {213, 218, 6, +0.35},
    {219, 221, 7},
    {222, 224, 8},
    {225, 230, 6},
    {231, 233, 7},
    {234, 236, 8},
    {237, 239, 9, -0.1, 10},
    {240, 242, 10, -0.1, 20},
    {243, 245, 11, -0.1, 30},
    {246, 275, 12, -0.05, 40},
    {276, 281, 8, +0.4, 0},
    {282, 284, 9, 0, 10},
    {285, 287, 10, 0, 20},
};

template <std::size_t N, std::size_t M>
constexpr std::array<TimelineRow, N + M> joined(const TimelineRow (&first)[N], const TimelineRow (&then)[M]) {
    std::array<TimelineRow, N + M> rows{};
    for (std::size_t i = 0; i < N; ++i) rows[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) rows[N + i] = then[i];
    return rows;
}
constexpr auto pattern_5 = joined(taps_then_draw, takes_it);
constexpr auto pattern_6 = joined(taps_then_draw, takes_it_twice);

constexpr std::array<std::span<const TimelineRow>, 7> bite_patterns = {
    std::span<const TimelineRow>{}, pattern_1, pattern_2, pattern_3, pattern_4, pattern_5, pattern_6,
};

// The theft at the end of a sequence: 1 in n + 1, by natural bait and the pattern just played.
struct TheftChances {
    BaitCode bait;
    std::array<int, 6> n;  // after patterns 1..6
};
constexpr TheftChances theft_chances[] = {
    {bait_aoisome, {15, 12, 9, 6, 3, 2}},      {bait_kani, {8, 6, 4, 4, 2, 1}},
    {bait_sujiebi, {8, 6, 4, 4, 2, 1}},        {bait_okiami, {10, 8, 6, 6, 3, 2}},
    {bait_kibinago, {15, 13, 10, 8, 5, 3}},    {bait_karasugai, {25, 22, 19, 16, 8, 6}},
    {bait_funamushi, {15, 12, 9, 6, 3, 2}},    {bait_dango, {20, 18, 14, 10, 7, 4}},
    {bait_bioesa, {20, 18, 14, 10, 7, 4}},
};

// Seconds the bait adds to the wait and to the tail: a fixed part plus a fresh draw of 0..spread.
struct BaitDelay {
    BaitCode bait;
    int wait, wait_spread;
    int tail, tail_spread;
};
constexpr BaitDelay bait_delays[] = {
    {bait_aoisome, 5, 0, 5, 0},          {bait_kani, 5, 0, 5, 0},
    {bait_sujiebi, 0, 0, 0, 0},          {bait_okiami, 10, 40, 5, 40},
    {bait_kibinago, 50, 20, 25, 20},     {bait_karasugai, 60, 20, 30, 20},
    {bait_funamushi, 10, 30, 10, 30},    {bait_dango, 20, 30, 20, 30},
    {bait_bioesa, 10, 10, 10, 10},       {bait_softlure_green, 20, 10, 15, 10},
    {bait_softlure_orange, 20, 10, 15, 10},
};

// Integer scaling of the wait and the tail: x × num / den, cut toward zero.
struct Scale {
    int num, den;
};
Scale time_of_day_scale(int effective_time) {
    switch (effective_time) {
        case time_dusk: return {1, 3};
        case time_night: return {3, 4};
        case time_night_lamp: return {2, 3};
        default: return {1, 1};
    }
}
Scale frequency_scale(int atari_frequency) {
    switch (atari_frequency) {
        case 2: return {3, 4};
        case 3: return {2, 3};
        case 4: return {1, 2};
        case 5: return {1, 3};
        default: return {1, 1};
    }
}

}  // namespace

void FishingGame::start_bite_sequence(Dice& dice) {
    const int c = dice.random_upto(99);
    bite_pattern = c < 20 ? 1 : c < 40 ? 2 : c < 55 ? 3 : c < 90 ? 4 : c < 95 ? 5 : 6;
    bite_wait = dice.random_upto(10);
    bite_tail = std::max(dice.random_upto(10), 5);

    for (const BaitDelay& delay : bait_delays) {
        if (delay.bait != g->bait) continue;
        bite_wait += delay.wait + (delay.wait_spread ? dice.random_upto(delay.wait_spread) : 0);
        bite_tail += delay.tail + (delay.tail_spread ? dice.random_upto(delay.tail_spread) : 0);
    }
    // Mussels are taken only in the long patterns.
    if (g->bait == bait_karasugai) bite_pattern = dice.random_upto(1) == 1 ? 6 : 5;

    // Bigger hooks and heavier sinkers make fish wary: 0..4 and 0..5 seconds more.
    if (g->hook >= hook_first && g->hook <= hook_last) {
        bite_wait += g->hook - hook_first;
        bite_tail += g->hook - hook_first;
    }
    if (g->sinker >= sinker_first && g->sinker <= sinker_last) {
        bite_wait += g->sinker - sinker_first;
        bite_tail += g->sinker - sinker_first;
    }
    for (const Scale s : {time_of_day_scale(g->effective_time), frequency_scale(g->atari_frequency)}) {
        bite_wait = bite_wait * s.num / s.den;
        bite_tail = bite_tail * s.num / s.den;
    }

    // A lifted bait may fall on a hot spot: a column of the grip's box at one layer of the water
    // (or anywhere on the bottom), where fish bite almost at once.
    if (bait_lifted == 1) {
        const int d = dice.random_upto(2);
        const int hx = rod_x_min + dice.random_upto(rod_x_max - rod_x_min - 60);
        const double layer = (g->water_depth - 1) / 4;
        const double top = 1 + d * layer;
        const bool in_layer = sinker_depth >= top && sinker_depth < top + layer;
        const bool on_bottom = sinker_depth >= 1 + 3 * layer && sinker_depth <= g->water_depth;
        if (rod_x >= hx && rod_x <= hx + 60 && (in_layer || on_bottom)) {
            bite_wait = dice.random_upto(1) + 1;
            bite_tail = dice.random_upto(1) + 1;
        }
    }
    bait_lifted = 0;
    repeat_count = 0;
    repeat_limit = dice.random_upto(10);
}

RodPicture FishingGame::end_bite_sequence(Dice& dice) {
    const int pattern = bite_pattern;
    bite_running = 0;
    bite_pattern = 0;
    bite_tick = 0;
    strike_window = 0;
    if (pattern == 4) {
        repeat_count = 0;
        repeat_limit = 0;
    }
    // The longer the fish worked the bait, the likelier it is gone. Soft lures are never taken.
    if (g->batelost_flag == 1 && pattern >= 1 && pattern <= 6) {
        for (const TheftChances& theft : theft_chances) {
            if (theft.bait != g->bait) continue;
            if (dice.random_upto(theft.n[static_cast<std::size_t>(pattern - 1)]) == 0) {
                g->bait = none;
            }
        }
    }
    return straight_rod();
}

RodPicture FishingGame::bite_step(Dice& dice) {
    if (bite_running == 0) start_bite_sequence(dice);
    bite_running = 1;
    const int wait = ticks_per_second * bite_wait;
    const int tail = ticks_per_second * bite_tail;
    const int t = bite_tick;
    if (t < wait) {
        ++bite_tick;
        return straight_rod();
    }
    if (bite_pattern == 4 && repeat_count > repeat_limit) return end_bite_sequence(dice);
    if (bite_pattern < 1 || bite_pattern > 6) return end_bite_sequence(dice);

    if (bite_pattern == 4 && t - wait >= pattern_4_repeat_frame) {
        // The nibble is over: the next frame starts the next one.
        bite_tick = wait;
        ++repeat_count;
        return straight_rod();
    }
    const TimelineRow* row = timeline_row(bite_patterns[static_cast<std::size_t>(bite_pattern)], t - wait, tail);
    if (!row) return end_bite_sequence(dice);
    if (row->window == Window::open) strike_window = 1;
    if (row->window == Window::closed) strike_window = 0;
    rod_angle += row->turn;
    line_from(row->picture, row->dx);
    ++bite_tick;
    return row->picture;
}

}  // namespace kelvara
