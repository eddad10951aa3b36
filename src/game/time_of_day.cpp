// The fishing time: the player picks day, dusk or night (with or without the harbour lamp), or lets
// the computer's clock or a 30-minute cycle pick it. Only the fishing-spot picture is tinted: the
// overlay lies right over it and everything drawn later in the frame lies over the overlay. Each
// frame notes the overlay it shows.

#include <span>

#include "game/fishing_game.h"
#include "platform/local_time.h"

namespace kelvara {
namespace {

// The fishing time in force over a range, in minutes of the day or in ticks of the cycle.
struct TimeBand {
    int from, to;  // both ends included
    int time;      // what effective_time becomes
};

constexpr int day = 0;

// Following the clock: dawn looks like dusk, and the lamp burns from 19:10 until 6:00.
constexpr TimeBand clock_bands[] = {
    {0 * 60, 5 * 60 + 59, time_night_lamp},
    {6 * 60, 6 * 60 + 59, time_dusk},
    {7 * 60, 17 * 60 + 59, day},
    {18 * 60, 18 * 60 + 59, time_dusk},
    {19 * 60, 19 * 60 + 9, time_night},
    {19 * 60 + 10, 23 * 60 + 59, time_night_lamp},
};

// The 30-minute cycle at 60 ticks a second: 11 minutes of day, 4 of dusk, 1 of dark, 11 under the
// lamp and 3 of dawn. The counter runs from 0 through cycle_last, both included.
constexpr int cycle_last = 108000;
constexpr TimeBand cycle_bands[] = {
    {0, 39600, day},
    {39601, 54000, time_dusk},
    {54001, 57600, time_night},
    {57601, 97200, time_night_lamp},
    {97201, cycle_last, time_dusk},
};

const TimeBand* band_at(std::span<const TimeBand> bands, int at) {
    for (const TimeBand& band : bands)
        if (at >= band.from && at <= band.to) return &band;
    return nullptr;
}

ImageHandle overlay_for(const GamePictures& pictures, int time) {
    switch (time) {
        case time_dusk: return pictures.img_evening;
        case time_night: return pictures.img_midnight;
        case time_night_lamp: return pictures.img_midnight_lit;
        default: return no_image;
    }
}

}  // namespace

FishingGame::LocalTime FishingGame::local_time_now() {
    const TimeOfDay now = local_time_of_day();
    return {now.hour, now.minute};
}

void FishingGame::apply_time_of_day() {
    shown.time_overlay.reset();
    const TimeBand* band = nullptr;
    switch (g->time_mode) {
        case time_day: g->effective_time = day; return;
        case time_dusk:
        case time_night:
        case time_night_lamp:
            g->effective_time = g->time_mode;
            shown.time_overlay = overlay_for(*this, g->effective_time);
            return;
        case time_auto_clock: {
            const LocalTime now = local_clock();
            band = band_at(clock_bands, now.hour * 60 + now.minute);
            break;
        }
        case time_auto_cycle:
            // A counter outside the cycle (a hand-edited settings file) matches no band and counts on
            // until the cycle starts again from 0; one above it starts again at once.
            band = band_at(cycle_bands, g->auto_cycle_tick);
            g->auto_cycle_tick = g->auto_cycle_tick >= cycle_last ? 0 : g->auto_cycle_tick + 1;
            break;
        default: return;  // no fishing time chosen yet: the last one stays in force
    }
    if (band == nullptr) return;
    g->effective_time = band->time;
    if (band->time != day) shown.time_overlay = overlay_for(*this, band->time);
}

}  // namespace kelvara
