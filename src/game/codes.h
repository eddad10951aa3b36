#pragma once

// The integer codes of the game. Every family lives in its own range so they never overlap; −1
// means none. State is kept as plain integers because the rules compare codes by range.

namespace kelvara {

using BaitCode = int;        // 10001..10011
using HookCode = int;        // 20001..20005
using SinkerCode = int;      // 30001..30006
using SpeciesCode = int;     // 50001..50021 fish and the shell, 60001..60003 junk
using TimeOfDayMode = int;   // 200001..200006; 0 until one is chosen
using MenuCommand = int;     // 40002..40047

constexpr int none = -1;

constexpr BaitCode bait_first = 10001;
constexpr BaitCode bait_last = 10011;
constexpr BaitCode bait_softlure_green = 10010;
constexpr BaitCode bait_softlure_orange = 10011;
constexpr bool is_soft_lure(BaitCode bait) {
    return bait == bait_softlure_green || bait == bait_softlure_orange;
}

constexpr HookCode hook_first = 20001;
constexpr HookCode hook_last = 20005;
constexpr SinkerCode sinker_first = 30001;
constexpr SinkerCode sinker_last = 30006;

constexpr SpeciesCode species_first = 50001;
constexpr SpeciesCode species_last = 50021;
constexpr SpeciesCode species_sazae = 50021;
constexpr SpeciesCode junk_first = 60001;
constexpr SpeciesCode junk_last = 60003;
constexpr bool is_junk(SpeciesCode code) { return code >= junk_first && code <= junk_last; }

constexpr TimeOfDayMode time_day = 200001;
constexpr TimeOfDayMode time_dusk = 200002;
constexpr TimeOfDayMode time_night = 200003;
constexpr TimeOfDayMode time_night_lamp = 200004;
constexpr TimeOfDayMode time_auto_clock = 200005;
constexpr TimeOfDayMode time_auto_cycle = 200006;

}  // namespace kelvara
