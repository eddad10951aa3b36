// The species and size tables of a hooked fish, as rows, and the rules that accept a species.

#include "game/species_tables.h"

#include <algorithm>
#include <array>

namespace kelvara {
namespace {

using D = SpeciesDraw;

// Tables named by class and by the first bait they serve (ragworm 10001, crab 10002, shrimp 10003,
// krill 10004, sprat 10005, mussel 10006, sea slater 10007, paste 10008, bio bait 10009, the two
// soft lures 10010 and 10011); the bait sets of each class are listed below its tables.

// Mussels are taken only by black and yellowfin bream, whatever the class.
constexpr D mussel[] = {{0, 69, 50004}, {70, 99, 50005}};
// The big scorpionfish that takes a whole sprat.
constexpr D big_kasago[] = {{0, 99, 50003}};

// Class 1 (and class 8): bream and red sea bream.
constexpr D c1_natural[] = {
    {0, 24, 50004}, {25, 39, 50005}, {40, 69, 50006}, {70, 79, 50018}, {80, 89, 50010}, {90, 99, 50003},
};
constexpr D c1_paste[] = {{0, 24, 50004}, {25, 39, 50005}, {40, 69, 50006}, {70, 89, 50003}, {90, 99, 50010}};
constexpr D c1_lure[] = {{0, 59, 50003}, {60, 79, 50018}, {80, 84, 50004}, {85, 89, 50005}, {90, 99, 50006}};
constexpr BaitTable class_1[] = {
    {baits(10001, 10002, 10003, 10004, 10007, 10009), c1_natural},
    {baits(10005), big_kasago},
    {baits(10006), mussel},
    {baits(10008), c1_paste},
    {baits(10010, 10011), c1_lure},
};

// Class 2: the small fish of the wall.
constexpr D c2_ragworm[] = {
    {0, 19, 50007},  {20, 34, 50017}, {35, 49, 50011}, {50, 59, 50012}, {60, 64, 50001},
    {65, 69, 50002}, {70, 72, 50004}, {73, 74, 50005}, {75, 79, 50006}, {80, 84, 50013},
    {85, 89, 50014}, {90, 94, 50016}, {95, 99, 50019},
};
constexpr D c2_crab[] = {
    {0, 34, 50017},  {35, 54, 50001}, {55, 74, 50002}, {75, 84, 50019},
    {85, 89, 50006}, {90, 92, 50004}, {93, 94, 50005}, {95, 99, 50016},
};
constexpr D c2_krill[] = {
    {0, 19, 50007},  {20, 34, 50011}, {35, 44, 50006}, {45, 54, 50001}, {55, 64, 50012},
    {65, 69, 50013}, {70, 74, 50002}, {75, 77, 50004}, {78, 79, 50005}, {80, 84, 50014},
    {85, 89, 50016}, {90, 94, 50017}, {95, 99, 50019},
};
constexpr D c2_sprat[] = {{0, 69, 50019}, {70, 89, 50002}, {90, 99, 50012}};
constexpr D c2_sea_slater[] = {
    {0, 29, 50017},  {30, 44, 50001}, {45, 59, 50019}, {60, 69, 50002},
    {70, 74, 50004}, {75, 79, 50005}, {80, 89, 50006}, {90, 99, 50012},
};
constexpr D c2_paste[] = {
    {0, 9, 50001},   {10, 19, 50002}, {20, 24, 50004}, {25, 29, 50005}, {30, 39, 50006},
    {40, 49, 50007}, {50, 59, 50011}, {60, 69, 50012}, {70, 79, 50013}, {80, 84, 50014},
    {85, 89, 50016}, {90, 94, 50017}, {95, 99, 50019},
};
constexpr D c2_bio[] = {
    {0, 19, 50001},  {20, 39, 50002}, {40, 49, 50006}, {50, 59, 50007}, {60, 62, 50004},
    {63, 64, 50005}, {65, 69, 50011}, {70, 74, 50012}, {75, 79, 50013}, {80, 84, 50014},
    {85, 89, 50016}, {90, 94, 50017}, {95, 99, 50019},
};
constexpr D c2_lure[] = {
    {0, 29, 50001},  {30, 54, 50002}, {55, 79, 50007}, {80, 84, 50019},
    {85, 87, 50004}, {88, 89, 50005}, {90, 94, 50016}, {95, 99, 50017},
};
constexpr BaitTable class_2[] = {
    {baits(10001, 10003), c2_ragworm}, {baits(10002), c2_crab}, {baits(10004), c2_krill},
    {baits(10005), c2_sprat},          {baits(10006), mussel},  {baits(10007), c2_sea_slater},
    {baits(10008), c2_paste},          {baits(10009), c2_bio},  {baits(10010, 10011), c2_lure},
};

// Class 3: the same fish, a little bigger.
constexpr D c3_ragworm[] = {
    {0, 24, 50017},  {25, 39, 50007}, {40, 54, 50011}, {55, 59, 50001}, {60, 64, 50002},
    {65, 67, 50004}, {68, 69, 50005}, {70, 74, 50006}, {75, 79, 50012}, {80, 84, 50013},
    {85, 89, 50014}, {90, 94, 50016}, {95, 99, 50019},
};
constexpr D c3_crab[] = {
    {0, 34, 50017},  {35, 49, 50001}, {50, 64, 50002}, {65, 74, 50004},
    {75, 79, 50005}, {80, 89, 50006}, {90, 94, 50019}, {95, 99, 50016},
};
constexpr D c3_shrimp[] = {
    {0, 19, 50017},  {20, 34, 50007}, {35, 49, 50011}, {50, 59, 50001}, {60, 64, 50002},
    {65, 67, 50004}, {68, 69, 50005}, {70, 74, 50006}, {75, 79, 50012}, {80, 84, 50013},
    {85, 89, 50014}, {90, 94, 50016}, {95, 99, 50019},
};
constexpr D c3_krill[] = {
    {0, 19, 50007},  {20, 29, 50001}, {30, 39, 50006}, {40, 49, 50011}, {50, 59, 50012},
    {60, 69, 50013}, {70, 74, 50002}, {75, 77, 50004}, {78, 79, 50005}, {80, 84, 50014},
    {85, 89, 50016}, {90, 94, 50017}, {95, 99, 50019},
};
constexpr D c3_sprat[] = {{0, 69, 50019}, {70, 89, 50002}, {90, 99, 50012}};
constexpr D c3_sea_slater[] = {
    {0, 29, 50017},  {30, 44, 50001}, {45, 59, 50019}, {60, 69, 50002},
    {70, 74, 50004}, {75, 79, 50005}, {80, 89, 50006}, {90, 99, 50012},
};
constexpr D c3_paste[] = {
    {0, 9, 50001},   {10, 19, 50002}, {20, 24, 50004}, {25, 29, 50005}, {30, 39, 50006},
    {40, 49, 50007}, {50, 59, 50011}, {60, 69, 50012}, {70, 79, 50013}, {80, 84, 50014},
    {85, 89, 50016}, {90, 94, 50017}, {95, 99, 50019},
};
constexpr D c3_bio[] = {
    {0, 19, 50001},  {20, 39, 50002}, {40, 49, 50006}, {50, 54, 50004}, {55, 59, 50005},
    {60, 64, 50007}, {65, 69, 50011}, {70, 74, 50012}, {75, 79, 50013}, {80, 84, 50014},
    {85, 89, 50016}, {90, 94, 50017}, {95, 99, 50019},
};
constexpr D c3_lure[] = {
    {0, 24, 50001},  {25, 49, 50002}, {50, 74, 50007}, {75, 84, 50019},
    {85, 87, 50004}, {88, 89, 50005}, {90, 94, 50016}, {95, 99, 50017},
};
constexpr BaitTable class_3[] = {
    {baits(10001), c3_ragworm},     {baits(10002), c3_crab},  {baits(10003), c3_shrimp},
    {baits(10004), c3_krill},       {baits(10005), c3_sprat}, {baits(10006), mussel},
    {baits(10007), c3_sea_slater},  {baits(10008), c3_paste}, {baits(10009), c3_bio},
    {baits(10010, 10011), c3_lure},
};

// Class 4: opaleye, rockfish and bream.
constexpr D c4_ragworm[] = {
    {0, 29, 50008},  {30, 44, 50001}, {45, 59, 50002}, {60, 74, 50009}, {75, 77, 50004},
    {78, 79, 50005}, {80, 84, 50006}, {85, 89, 50018}, {90, 94, 50019}, {95, 99, 50020},
};
constexpr D c4_crab[] = {
    {0, 19, 50001},  {20, 39, 50002}, {40, 49, 50004}, {50, 54, 50005}, {55, 64, 50006},
    {65, 74, 50008}, {75, 84, 50019}, {85, 89, 50009}, {90, 94, 50018}, {95, 99, 50020},
};
constexpr D c4_krill[] = {
    {0, 19, 50001},  {20, 34, 50004}, {35, 39, 50005}, {40, 59, 50006},
    {60, 79, 50008}, {80, 89, 50002}, {90, 94, 50019}, {95, 99, 50020},
};
constexpr D c4_sprat[] = {{0, 69, 50019}, {70, 99, 50002}};
constexpr D c4_sea_slater[] = {
    {0, 29, 50008},  {30, 49, 50001}, {50, 64, 50004}, {65, 69, 50005},
    {70, 79, 50002}, {80, 89, 50006}, {90, 99, 50019},
};
constexpr D c4_paste[] = {
    {0, 19, 50004},  {20, 29, 50005}, {30, 49, 50006}, {50, 69, 50008},
    {70, 79, 50001}, {80, 89, 50002}, {90, 94, 50019}, {95, 99, 50020},
};
constexpr D c4_bio[] = {
    {0, 24, 50001},  {25, 49, 50002}, {50, 64, 50008}, {65, 69, 50004}, {70, 74, 50005},
    {75, 84, 50006}, {85, 89, 50018}, {90, 94, 50019}, {95, 99, 50020},
};
constexpr D c4_lure[] = {
    {0, 24, 50001},  {25, 49, 50002}, {50, 74, 50007}, {75, 84, 50019},
    {85, 89, 50004}, {90, 94, 50005}, {95, 99, 50018},
};
constexpr BaitTable class_4[] = {
    {baits(10001, 10003), c4_ragworm}, {baits(10002), c4_crab}, {baits(10004), c4_krill},
    {baits(10005), c4_sprat},          {baits(10006), mussel},  {baits(10007), c4_sea_slater},
    {baits(10008), c4_paste},          {baits(10009), c4_bio},  {baits(10010, 10011), c4_lure},
};

// Class 5: the big scorpionfish, flathead and bream.
constexpr D c5_ragworm[] = {
    {0, 29, 50003},  {30, 49, 50009}, {50, 59, 50001}, {60, 64, 50004}, {65, 69, 50005},
    {70, 79, 50006}, {80, 84, 50008}, {85, 89, 50018}, {90, 94, 50019}, {95, 99, 50020},
};
constexpr D c5_crab[] = {
    {0, 29, 50003},  {30, 44, 50001}, {45, 54, 50004}, {55, 59, 50005}, {60, 69, 50006},
    {70, 79, 50008}, {80, 89, 50019}, {90, 94, 50018}, {95, 99, 50020},
};
constexpr D c5_krill[] = {
    {0, 19, 50003},  {20, 39, 50001}, {40, 54, 50004}, {55, 59, 50005},
    {60, 79, 50006}, {80, 89, 50008}, {90, 94, 50019}, {95, 99, 50020},
};
constexpr D c5_sprat[] = {{0, 69, 50003}, {70, 99, 50019}};
constexpr D c5_sea_slater[] = {
    {0, 29, 50008},  {30, 49, 50001}, {50, 69, 50003}, {70, 84, 50004},
    {85, 89, 50005}, {90, 94, 50006}, {95, 99, 50019},
};
constexpr D c5_paste[] = {
    {0, 19, 50004},  {20, 29, 50005}, {30, 49, 50006}, {50, 69, 50008},
    {70, 79, 50001}, {80, 89, 50003}, {90, 94, 50019}, {95, 99, 50020},
};
constexpr D c5_bio[] = {
    {0, 29, 50003},  {30, 49, 50001}, {50, 59, 50008}, {60, 64, 50004}, {65, 69, 50005},
    {70, 79, 50006}, {80, 89, 50018}, {90, 94, 50019}, {95, 99, 50020},
};
constexpr D c5_lure[] = {
    {0, 34, 50003}, {35, 64, 50001}, {65, 79, 50019}, {80, 84, 50004}, {85, 89, 50005}, {90, 99, 50018},
};
constexpr BaitTable class_5[] = {
    {baits(10001, 10003), c5_ragworm}, {baits(10002), c5_crab}, {baits(10004), c5_krill},
    {baits(10005), c5_sprat},          {baits(10006), mussel},  {baits(10007), c5_sea_slater},
    {baits(10008), c5_paste},          {baits(10009), c5_bio},  {baits(10010, 10011), c5_lure},
};

// Class 6: cardinalfish, scorpionfish and small fry.
constexpr D c6_ragworm[] = {
    {0, 29, 50012},  {30, 54, 50011}, {55, 64, 50002}, {65, 74, 50013}, {75, 79, 50001},
    {80, 84, 50014}, {85, 89, 50015}, {90, 94, 50016}, {95, 99, 50019},
};
constexpr D c6_crab[] = {{0, 49, 50002}, {50, 79, 50019}, {80, 94, 50001}, {95, 99, 50016}};
constexpr D c6_krill[] = {
    {0, 19, 50002},  {20, 39, 50011}, {40, 59, 50012}, {60, 79, 50013},
    {80, 84, 50001}, {85, 89, 50014}, {90, 94, 50016}, {95, 99, 50019},
};
constexpr D c6_sprat[] = {{0, 69, 50002}, {70, 89, 50012}, {90, 99, 50019}};
constexpr D c6_sea_slater[] = {{0, 24, 50002}, {25, 49, 50001}, {50, 74, 50019}, {75, 99, 50012}};
constexpr D c6_paste[] = {
    {0, 29, 50012},  {30, 54, 50011}, {55, 69, 50002}, {70, 79, 50013},
    {80, 84, 50001}, {85, 89, 50014}, {90, 94, 50016}, {95, 99, 50019},
};
constexpr D c6_bio[] = {
    {0, 39, 50002},  {40, 54, 50012}, {55, 64, 50001}, {65, 74, 50011},
    {75, 84, 50013}, {85, 89, 50014}, {90, 94, 50016}, {95, 99, 50019},
};
constexpr D c6_lure[] = {{0, 54, 50002}, {55, 79, 50001}, {80, 94, 50019}, {95, 99, 50016}};
constexpr BaitTable class_6[] = {
    {baits(10001, 10003), c6_ragworm}, {baits(10002), c6_crab}, {baits(10004), c6_krill},
    {baits(10005), c6_sprat},          {baits(10006), mussel},  {baits(10007), c6_sea_slater},
    {baits(10008), c6_paste},          {baits(10009), c6_bio},  {baits(10010, 10011), c6_lure},
};

// Class 7: bream, red sea bream and opaleye.
constexpr D c7_ragworm[] = {
    {0, 19, 50004},  {20, 29, 50005}, {30, 49, 50006}, {50, 69, 50008},
    {70, 84, 50010}, {85, 94, 50018}, {95, 99, 50020},
};
constexpr D c7_crab[] = {
    {0, 19, 50004},  {20, 34, 50005}, {35, 54, 50006}, {55, 74, 50008},
    {75, 89, 50010}, {90, 94, 50018}, {95, 99, 50020},
};
constexpr D c7_krill[] = {
    {0, 29, 50010}, {30, 44, 50004}, {45, 54, 50005}, {55, 74, 50006}, {75, 94, 50008}, {95, 99, 50020},
};
constexpr D c7_sea_slater[] = {
    {0, 19, 50004}, {20, 29, 50005}, {30, 54, 50008}, {55, 74, 50006}, {75, 94, 50010}, {95, 99, 50020},
};
constexpr D c7_paste[] = {
    {0, 29, 50010}, {30, 49, 50004}, {50, 59, 50005}, {60, 79, 50006}, {80, 94, 50008}, {95, 99, 50020},
};
constexpr D c7_bio[] = {
    {0, 14, 50004},  {15, 19, 50005}, {20, 39, 50006}, {40, 59, 50008},
    {60, 79, 50018}, {80, 94, 50010}, {95, 99, 50020},
};
constexpr D c7_lure[] = {
    {0, 24, 50004}, {25, 39, 50005}, {40, 69, 50018}, {70, 89, 50006}, {90, 94, 50008}, {95, 99, 50010},
};
constexpr BaitTable class_7[] = {
    {baits(10001, 10003), c7_ragworm}, {baits(10002), c7_crab}, {baits(10004), c7_krill},
    {baits(10005), big_kasago},        {baits(10006), mussel},  {baits(10007), c7_sea_slater},
    {baits(10008), c7_paste},          {baits(10009), c7_bio},  {baits(10010, 10011), c7_lure},
};

// Class 9: scorpionfish and flathead of the bottom.
constexpr D c9_ragworm[] = {
    {0, 29, 50002},  {30, 49, 50003}, {50, 69, 50019}, {70, 84, 50009},
    {85, 89, 50001}, {90, 94, 50015}, {95, 99, 50006},
};
constexpr D c9_crab[] = {{0, 29, 50002}, {30, 54, 50003}, {55, 79, 50019}, {80, 89, 50001}, {90, 99, 50006}};
constexpr D c9_shrimp[] = {
    {0, 29, 50002}, {30, 49, 50003}, {50, 69, 50019}, {70, 84, 50009}, {85, 94, 50001}, {95, 99, 50006},
};
constexpr D c9_sprat[] = {{0, 34, 50002}, {35, 69, 50003}, {70, 99, 50019}};
constexpr D c9_sea_slater[] = {{0, 29, 50002}, {30, 54, 50003}, {55, 79, 50019}, {80, 99, 50001}};
constexpr BaitTable class_9[] = {
    {baits(10001), c9_ragworm}, {baits(10002, 10004, 10009), c9_crab},
    {baits(10003), c9_shrimp},  {baits(10005), c9_sprat},
    {baits(10006), mussel},     {baits(10007, 10008, 10010, 10011), c9_sea_slater},
};

// Class 8 fights its own way but takes what class 1 takes.
using ClassTables = std::span<const BaitTable>;
constexpr std::array<ClassTables, 10> tables_by_class = {ClassTables{}, class_1, class_2, class_3, class_4,
                                                         class_5,       class_6, class_7, class_1, class_9};

enum class DepthRule { anywhere, bottom_fifth, bottom_two_fifths, mid_water };
enum class TimeRule { any, not_daytime, night_with_lamp, daytime };

// The species that can be caught and where, when and on what: any species missing here is never
// caught.
struct Acceptance {
    SpeciesCode species;
    DepthRule depth;
    TimeRule time;
    HookCode refused_hook;  // a hook too big for its mouth; −1 none
};
constexpr Acceptance acceptance[] = {
    {50001, DepthRule::anywhere, TimeRule::any, none},               // メバル
    {50002, DepthRule::bottom_fifth, TimeRule::any, none},           // カサゴ
    {50003, DepthRule::bottom_fifth, TimeRule::any, none},           // カサゴ, the big one
    {50004, DepthRule::anywhere, TimeRule::any, none},               // クロダイ
    {50005, DepthRule::anywhere, TimeRule::any, none},               // キチヌ
    {50006, DepthRule::mid_water, TimeRule::any, none},              // マダイ
    {50007, DepthRule::anywhere, TimeRule::not_daytime, none},       // マアジ
    {50008, DepthRule::anywhere, TimeRule::any, none},               // メジナ
    {50009, DepthRule::bottom_fifth, TimeRule::any, none},           // マゴチ
    {50011, DepthRule::anywhere, TimeRule::night_with_lamp, 20005},  // ネンブツダイ
    {50014, DepthRule::bottom_two_fifths, TimeRule::any, none},      // キス
    {50016, DepthRule::anywhere, TimeRule::any, none},               // フグ
    {50017, DepthRule::bottom_two_fifths, TimeRule::daytime, none},  // ベラ
};

const Acceptance* find_acceptance(SpeciesCode species) {
    for (const Acceptance& a : acceptance)
        if (a.species == species) return &a;
    return nullptr;
}

// The water from 1 m down to the bottom is cut into five equal layers; both bounds are inclusive.
bool depth_passes(DepthRule rule, const CatchConditions& here) {
    const double layer = (here.water_depth - 1) / 5;
    const double d = here.sinker_depth;
    switch (rule) {
        case DepthRule::anywhere:
            return true;
        case DepthRule::bottom_fifth:
            return 1 + 4 * layer <= d && d <= here.water_depth;
        case DepthRule::bottom_two_fifths:
            return 1 + 3 * layer <= d && d <= here.water_depth;
        case DepthRule::mid_water:
            return 1 + layer <= d && d <= 1 + 4 * layer;
    }
    return false;
}

bool time_passes(TimeRule rule, int effective_time) {
    switch (rule) {
        case TimeRule::any:
            return true;
        case TimeRule::not_daytime:
            return effective_time != 0;
        case TimeRule::night_with_lamp:
            return effective_time == time_night_lamp;
        case TimeRule::daytime:
            return effective_time == 0;
    }
    return false;
}

// Lengths by species and class. A rule of one row is a single range drawn directly.
// clang-format off
constexpr SizeRow size_rows[] = {
    // species, class, draws, cm
    {50001, 2, 0, 29, 16, 20}, {50001, 2, 30, 99, 10, 15},
    {50001, 3, 0, 29, 20, 24}, {50001, 3, 30, 99, 15, 19},
    {50001, 4, 0, 29, 25, 30}, {50001, 4, 30, 99, 22, 24},
    {50001, 5, 0, 29, 31, 35}, {50001, 5, 30, 99, 25, 30},
    {50001, 6, 0, 29, 17, 22}, {50001, 6, 30, 99, 10, 16},
    {50001, 9, 0, 29, 25, 30}, {50001, 9, 30, 99, 23, 24},
    {50002, 2, 0, 29, 16, 20}, {50002, 2, 30, 99, 10, 15},
    {50002, 3, 0, 29, 20, 24}, {50002, 3, 30, 99, 15, 19},
    {50002, 4, 0, 29, 25, 30}, {50002, 4, 30, 99, 22, 24},
    {50002, 6, 0, 29, 17, 22}, {50002, 6, 30, 99, 10, 16},
    {50002, 9, 0, 29, 25, 30}, {50002, 9, 30, 99, 23, 24},
    {50003, 1, 0, 49, 32, 35}, {50003, 1, 50, 99, 28, 31},
    {50003, 5, 0, 29, 32, 35}, {50003, 5, 30, 99, 28, 31},
    {50003, 7, 0, 99, 28, 30},
    {50003, 8, 0, 99, 32, 35},
    {50003, 9, 0, 29, 32, 35}, {50003, 9, 30, 99, 28, 31},
    {50004, 1, 0, 4, 50, 55},  {50004, 1, 5, 14, 45, 49}, {50004, 1, 15, 29, 40, 44}, {50004, 1, 30, 99, 32, 39},
    {50004, 2, 0, 29, 20, 25}, {50004, 2, 30, 99, 15, 19},
    {50004, 3, 0, 29, 25, 30}, {50004, 3, 30, 99, 20, 24},
    {50004, 4, 0, 29, 30, 35}, {50004, 4, 30, 99, 25, 29},
    {50004, 5, 0, 9, 40, 45},  {50004, 5, 10, 29, 35, 39}, {50004, 5, 30, 99, 28, 34},
    {50004, 6, 0, 29, 20, 25}, {50004, 6, 30, 99, 10, 19},
    {50004, 7, 0, 9, 35, 40},  {50004, 7, 10, 29, 30, 34}, {50004, 7, 30, 99, 25, 29},
    {50004, 8, 0, 19, 50, 55}, {50004, 8, 20, 99, 40, 49},
    {50004, 9, 0, 29, 25, 28}, {50004, 9, 30, 99, 20, 24},
    {50005, 1, 0, 4, 40, 45},  {50005, 1, 5, 19, 36, 39}, {50005, 1, 20, 99, 32, 35},
    {50005, 2, 0, 29, 20, 25}, {50005, 2, 30, 99, 15, 19},
    {50005, 3, 0, 29, 25, 30}, {50005, 3, 30, 99, 20, 24},
    {50005, 4, 0, 29, 30, 35}, {50005, 4, 30, 99, 25, 29},
    {50005, 5, 0, 4, 40, 45},  {50005, 5, 5, 19, 35, 39}, {50005, 5, 20, 99, 28, 34},
    {50005, 6, 0, 29, 20, 25}, {50005, 6, 30, 99, 10, 19},
    {50005, 7, 0, 9, 35, 40},  {50005, 7, 10, 29, 30, 34}, {50005, 7, 30, 99, 25, 29},
    {50005, 8, 0, 19, 40, 45}, {50005, 8, 20, 99, 35, 39},
    {50005, 9, 0, 29, 25, 28}, {50005, 9, 30, 99, 20, 24},
    {50006, 1, 0, 4, 45, 50},  {50006, 1, 5, 24, 35, 44}, {50006, 1, 25, 99, 27, 34},
    {50006, 2, 0, 29, 16, 20}, {50006, 2, 30, 99, 10, 15},
    {50006, 3, 0, 29, 20, 24}, {50006, 3, 30, 99, 15, 19},
    {50006, 4, 0, 29, 25, 30}, {50006, 4, 30, 99, 22, 24},
    {50006, 5, 0, 29, 31, 35}, {50006, 5, 30, 99, 25, 30},
    {50006, 7, 0, 29, 31, 35}, {50006, 7, 30, 99, 25, 30},
    {50006, 8, 0, 19, 45, 50}, {50006, 8, 20, 99, 40, 44},
    {50006, 9, 0, 29, 25, 28}, {50006, 9, 30, 99, 22, 24},
    {50007, 2, 0, 39, 17, 21}, {50007, 2, 40, 99, 12, 16},
    {50007, 3, 0, 39, 22, 25}, {50007, 3, 40, 99, 18, 21},
    {50007, 4, 0, 29, 25, 30}, {50007, 4, 30, 99, 20, 24},
    {50008, 4, 0, 19, 25, 28}, {50008, 4, 20, 59, 20, 24}, {50008, 4, 60, 99, 15, 19},
    {50008, 5, 0, 4, 30, 35},  {50008, 5, 5, 29, 26, 29}, {50008, 5, 30, 99, 22, 25},
    {50008, 7, 0, 19, 26, 30}, {50008, 7, 20, 99, 22, 25},
    {50009, 4, 0, 29, 30, 35}, {50009, 4, 30, 99, 19, 29},
    {50009, 5, 0, 9, 40, 50},  {50009, 5, 10, 39, 30, 39}, {50009, 5, 40, 99, 25, 29},
    {50009, 9, 0, 29, 30, 35}, {50009, 9, 30, 99, 19, 29},
    {50011, 2, 0, 99, 8, 13},
    {50011, 3, 0, 99, 14, 17},
    {50011, 6, 0, 99, 10, 15},
    {50014, 2, 0, 19, 20, 24}, {50014, 2, 20, 99, 10, 19},
    {50014, 3, 0, 9, 25, 30},  {50014, 3, 10, 99, 20, 24},
    {50014, 6, 0, 19, 18, 22}, {50014, 6, 20, 99, 10, 17},
    {50016, 2, 0, 99, 10, 16},
    {50016, 3, 0, 99, 17, 20},
    {50016, 6, 0, 99, 10, 18},
    {50017, 2, 0, 39, 17, 21}, {50017, 2, 40, 99, 12, 16},
    {50017, 3, 0, 39, 22, 25}, {50017, 3, 40, 99, 18, 21},
};
// clang-format on

// The least length each hook can hold; the two smallest hooks hold any fish.
struct HookMinimum {
    HookCode hook;
    int cm;
};
constexpr HookMinimum hook_minimums[] = {{hook_chinu3, 12}, {hook_chinu4, 14}, {hook_chinu5, 16}};

}  // namespace

std::span<const BaitTable> species_tables_of_class(int fish_class) {
    if (fish_class < 1 || fish_class > 9) return {};
    return tables_by_class[static_cast<std::size_t>(fish_class)];
}

std::span<const SpeciesDraw> species_draws(int fish_class, BaitCode bait) {
    for (const BaitTable& table : species_tables_of_class(fish_class))
        if (table.baits & bait_bit(bait)) return table.draws;
    return {};
}

SpeciesCode species_for_draw(std::span<const SpeciesDraw> draws, int r) {
    for (const SpeciesDraw& row : draws)
        if (draws.size() == 1 || (r >= row.first && r <= row.last)) return row.species;
    return none;
}

bool ever_caught(SpeciesCode species) {
    return find_acceptance(species) != nullptr;
}

bool accepted(SpeciesCode species, const CatchConditions& here) {
    const Acceptance* a = find_acceptance(species);
    return a && depth_passes(a->depth, here) && time_passes(a->time, here.effective_time) &&
           (a->refused_hook == none || here.hook != a->refused_hook);
}

std::span<const SizeRow> all_size_rows() {
    return size_rows;
}

std::span<const SizeRow> size_rule(SpeciesCode species, int fish_class) {
    const std::span<const SizeRow> rows = size_rows;
    auto same = [&](const SizeRow& row) { return row.species == species && row.fish_class == fish_class; };
    const auto first = std::find_if(rows.begin(), rows.end(), same);
    const auto last = std::find_if_not(first, rows.end(), same);
    return {first, last};
}

const SizeRow& size_row_for_draw(std::span<const SizeRow> rule, int r) {
    for (const SizeRow& row : rule)
        if (r >= row.first && r <= row.last) return row;
    return rule.back();
}

int hook_minimum_cm(HookCode hook) {
    for (const HookMinimum& m : hook_minimums)
        if (m.hook == hook) return m.cm;
    return 0;
}

}  // namespace kelvara
