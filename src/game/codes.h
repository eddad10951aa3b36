#pragma once

// The integer codes of the game. Every family lives in its own range so they never overlap; −1
// means none. State is kept as plain integers because the rules compare codes by range.

namespace kelvara {

using BaitCode = int;       // 10001..10011
using HookCode = int;       // 20001..20005
using SinkerCode = int;     // 30001..30006
using SpeciesCode = int;    // 50001..50021 fish and the shell, 60001..60003 junk
using TimeOfDayMode = int;  // 200001..200006; 0 until one is chosen
using MenuCommand = int;    // 40002..40047

constexpr int none = -1;

// Baits by name, named as their pictures are.
constexpr BaitCode bait_aoisome = 10001;    // ragworm
constexpr BaitCode bait_kani = 10002;       // crab
constexpr BaitCode bait_sujiebi = 10003;    // shrimp
constexpr BaitCode bait_okiami = 10004;     // krill
constexpr BaitCode bait_kibinago = 10005;   // small round herring
constexpr BaitCode bait_karasugai = 10006;  // mussel
constexpr BaitCode bait_funamushi = 10007;  // sea slater
constexpr BaitCode bait_dango = 10008;      // paste ball
constexpr BaitCode bait_bioesa = 10009;     // bio bait
constexpr BaitCode bait_softlure_green = 10010;
constexpr BaitCode bait_softlure_orange = 10011;
constexpr BaitCode bait_first = bait_aoisome;
constexpr BaitCode bait_last = bait_softlure_orange;
constexpr bool is_soft_lure(BaitCode bait) {
    return bait == bait_softlure_green || bait == bait_softlure_orange;
}

// Hooks by size, 1 the smallest.
constexpr HookCode hook_chinu1 = 20001;
constexpr HookCode hook_chinu2 = 20002;
constexpr HookCode hook_chinu3 = 20003;
constexpr HookCode hook_chinu4 = 20004;
constexpr HookCode hook_chinu5 = 20005;
constexpr HookCode hook_first = hook_chinu1;
constexpr HookCode hook_last = hook_chinu5;

// Split shot, from the lightest B to the heaviest 6B.
constexpr SinkerCode sinker_b = 30001;
constexpr SinkerCode sinker_2b = 30002;
constexpr SinkerCode sinker_3b = 30003;
constexpr SinkerCode sinker_4b = 30004;
constexpr SinkerCode sinker_5b = 30005;
constexpr SinkerCode sinker_6b = 30006;
constexpr SinkerCode sinker_first = sinker_b;
constexpr SinkerCode sinker_last = sinker_6b;

constexpr SpeciesCode species_first = 50001;
constexpr SpeciesCode species_mebaru = 50001;
constexpr SpeciesCode species_kasago = 50002;
constexpr SpeciesCode species_kasago_big = 50003;  // the same fish, its bigger picture
constexpr SpeciesCode species_last = 50021;
constexpr SpeciesCode species_sazae = 50021;
constexpr SpeciesCode junk_first = 60001;
constexpr SpeciesCode junk_last = 60003;
constexpr bool is_junk(SpeciesCode code) {
    return code >= junk_first && code <= junk_last;
}

constexpr TimeOfDayMode time_day = 200001;
constexpr TimeOfDayMode time_dusk = 200002;
constexpr TimeOfDayMode time_night = 200003;
constexpr TimeOfDayMode time_night_lamp = 200004;
constexpr TimeOfDayMode time_auto_clock = 200005;
constexpr TimeOfDayMode time_auto_cycle = 200006;

}  // namespace kelvara
