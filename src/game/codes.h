#pragma once

// The integer codes of the game. Every family lives in its own range so they never overlap; −1
// means none. State is kept as plain integers because the rules compare codes by range.

namespace kelvara {

using BaitCode = int;       // 10001..10011
using HookCode = int;       // 20001..20005
using SinkerCode = int;     // 30001..30006
using SpeciesCode = int;    // 50001..50021 fish and the shell, 60001..60003 junk
using TimeOfDayMode = int;  // 200001..200006; 0 until one is chosen
using MenuCommand = int;    // 40002..40051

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

// Species and junk, named as their pictures are; the fish that have no picture by their catalogue
// names. kasago and kasagotokudai are the same fish: the big one has its own picture and tables.
constexpr SpeciesCode mebaru = 50001;         // メバル, rockfish
constexpr SpeciesCode kasago = 50002;         // カサゴ, scorpionfish
constexpr SpeciesCode kasagotokudai = 50003;  // カサゴ, the big one
constexpr SpeciesCode kurodai = 50004;        // クロダイ, black sea bream
constexpr SpeciesCode kichinu = 50005;        // キチヌ, yellowfin bream
constexpr SpeciesCode madai = 50006;          // マダイ, red sea bream
constexpr SpeciesCode maaji = 50007;          // マアジ, horse mackerel
constexpr SpeciesCode mejina = 50008;         // メジナ, opaleye
constexpr SpeciesCode magochi = 50009;        // マゴチ, flathead
constexpr SpeciesCode bora = 50010;           // ボラ, grey mullet
constexpr SpeciesCode nenbutsudai = 50011;    // ネンブツダイ, cardinalfish
constexpr SpeciesCode gonzui = 50012;         // ゴンズイ, striped catfish
constexpr SpeciesCode haokoze = 50013;        // ハオコゼ, waspfish
constexpr SpeciesCode kisu = 50014;           // キス, sillago
constexpr SpeciesCode karei = 50015;          // カレイ, flounder
constexpr SpeciesCode fugu = 50016;           // フグ, puffer
constexpr SpeciesCode bera = 50017;           // ベラ, wrasse
constexpr SpeciesCode suzuki = 50018;         // スズキ, sea bass
constexpr SpeciesCode soi = 50019;            // ソイ, a rockfish of the north
constexpr SpeciesCode aigo = 50020;           // アイゴ, rabbitfish
constexpr SpeciesCode sazae = 50021;          // サザエ, the turban shell
constexpr SpeciesCode banana = 60001;         // バナナの皮, a banana peel
constexpr SpeciesCode nagagutsu = 60002;      // 長靴, a rubber boot
constexpr SpeciesCode tawashi = 60003;        // タワシ, a scrubbing brush
constexpr SpeciesCode species_first = mebaru;
constexpr SpeciesCode species_last = sazae;
constexpr SpeciesCode junk_first = banana;
constexpr SpeciesCode junk_last = tawashi;
constexpr bool is_junk(SpeciesCode code) {
    return code >= junk_first && code <= junk_last;
}

// A hooked fish's class, 1..9, chooses how it fights and which species it may be; 0 while none is
// hooked.
constexpr int fish_class_count = 9;

constexpr TimeOfDayMode time_day = 200001;
constexpr TimeOfDayMode time_dusk = 200002;
constexpr TimeOfDayMode time_night = 200003;
constexpr TimeOfDayMode time_night_lamp = 200004;
constexpr TimeOfDayMode time_auto_clock = 200005;
constexpr TimeOfDayMode time_auto_cycle = 200006;

// Menu commands, named for what they do. Each run of choices is numbered in its menu's order, and the
// catalogue ties the tackle and time choices to their codes.
namespace command {
constexpr MenuCommand close = 40002;
constexpr MenuCommand bait_aoisome = 40003;
constexpr MenuCommand bait_kani = 40004;
constexpr MenuCommand bait_sujiebi = 40005;
constexpr MenuCommand bait_okiami = 40006;
constexpr MenuCommand bait_kibinago = 40007;
constexpr MenuCommand bait_karasugai = 40008;
constexpr MenuCommand bait_funamushi = 40009;
constexpr MenuCommand bait_dango = 40010;
constexpr MenuCommand bait_bioesa = 40011;
constexpr MenuCommand bait_softlure_green = 40012;
constexpr MenuCommand bait_softlure_orange = 40013;
constexpr MenuCommand hook_chinu1 = 40014;
constexpr MenuCommand hook_chinu2 = 40015;
constexpr MenuCommand hook_chinu3 = 40016;
constexpr MenuCommand hook_chinu4 = 40017;
constexpr MenuCommand hook_chinu5 = 40018;
constexpr MenuCommand sinker_b = 40019;
constexpr MenuCommand sinker_2b = 40020;
constexpr MenuCommand sinker_3b = 40021;
constexpr MenuCommand sinker_4b = 40022;
constexpr MenuCommand sinker_5b = 40023;
constexpr MenuCommand sinker_6b = 40024;
constexpr MenuCommand no_sinker = 40025;
constexpr MenuCommand frequency_1 = 40026;  // "１ (最少)": the fewest bites
constexpr MenuCommand frequency_2 = 40027;
constexpr MenuCommand frequency_3 = 40028;
constexpr MenuCommand frequency_4 = 40029;
constexpr MenuCommand frequency_5 = 40030;  // "５ (最多)": the most bites
constexpr MenuCommand indicator = 40031;
constexpr MenuCommand bait_lost_events = 40032;
constexpr MenuCommand hit_1 = 40033;  // "１ (最低)": the lowest hit probability
constexpr MenuCommand hit_2 = 40034;
constexpr MenuCommand hit_3 = 40035;
constexpr MenuCommand hit_4 = 40036;
constexpr MenuCommand hit_5 = 40037;  // "５ (最高)": the highest
constexpr MenuCommand change_spot = 40038;
constexpr MenuCommand time_day = 40039;
constexpr MenuCommand time_dusk = 40040;
constexpr MenuCommand time_night = 40041;
constexpr MenuCommand time_night_lamp = 40042;
constexpr MenuCommand time_auto_clock = 40043;
constexpr MenuCommand time_auto_cycle = 40044;
constexpr MenuCommand open_cooler = 40045;
constexpr MenuCommand empty_cooler = 40046;
constexpr MenuCommand sound_effects = 40047;
constexpr MenuCommand pad_rumble = 40048;
constexpr MenuCommand open_book = 40049;
constexpr MenuCommand export_journal = 40050;
constexpr MenuCommand clear_journal = 40051;
constexpr MenuCommand frequency_first = frequency_1;
constexpr MenuCommand hit_first = hit_1;
}  // namespace command

}  // namespace kelvara
