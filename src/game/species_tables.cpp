// The species and size tables of a hooked fish, as rows, and the rules that accept a species.

#include "game/species_tables.h"

#include <algorithm>
#include <array>

namespace kelvara {
namespace {

using D = SpeciesDraw;

// Tables named by class and by the first bait they serve (ragworm aoisome, crab kani, shrimp sujiebi,
// krill okiami, sprat kibinago, mussel karasugai, sea slater funamushi, paste dango, bio bait bioesa,
// the two soft lures); the bait sets of each class are listed below its tables, and every table hands
// out the draws 0..99 in order, each to one row.
// clang-format off

// Mussels are taken only by black and yellowfin bream, whatever the class.
constexpr D mussel[] = {
    // draws species
    { 0, 69, kurodai},
    {70, 99, kichinu},
};
// The big scorpionfish that takes a whole sprat.
constexpr D big_kasago[] = {
    // draws species
    { 0, 99, kasagotokudai},
};

// Class 1 (and class 8): bream and red sea bream.
constexpr D c1_natural[] = {
    // draws species
    { 0, 24, kurodai},
    {25, 39, kichinu},
    {40, 69, madai},
    {70, 79, suzuki},
    {80, 89, bora},
    {90, 99, kasagotokudai},
};
// Against c1_natural, suzuki is absent and its ten draws go to kasagotokudai, which rises from 10
// to 20; the other shares are the same.
constexpr D c1_paste[] = {
    // draws species
    { 0, 24, kurodai},
    {25, 39, kichinu},
    {40, 69, madai},
    {70, 89, kasagotokudai},
    {90, 99, bora},
};
// Only lures turn class 1 mainly to kasagotokudai, 60 draws against 10 in c1_natural, while
// kurodai and kichinu together fall from 40 draws to 10.
constexpr D c1_lure[] = {
    // draws species
    { 0, 59, kasagotokudai},
    {60, 79, suzuki},
    {80, 84, kurodai},
    {85, 89, kichinu},
    {90, 99, madai},
};
// The bait sets of one class must not overlap and together must hold every bait, so the order of
// the rows does not matter. tables_by_class lists this array twice, so a change here alters class
// 8 as well as class 1.
constexpr BaitTable class_1[] = {
    // baits                                                                                 draws
    {baits(bait_aoisome, bait_kani, bait_sujiebi, bait_okiami, bait_funamushi, bait_bioesa), c1_natural},
    {baits(bait_kibinago),                                                                   big_kasago},
    {baits(bait_karasugai),                                                                  mussel},
    {baits(bait_dango),                                                                      c1_paste},
    {baits(bait_softlure_green, bait_softlure_orange),                                       c1_lure},
};

// Class 2: the small fish of the wall.
constexpr D c2_ragworm[] = {
    // draws species
    { 0, 19, maaji},
    {20, 34, bera},
    {35, 49, nenbutsudai},
    {50, 59, gonzui},
    {60, 64, mebaru},
    {65, 69, kasago},
    {70, 72, kurodai},
    {73, 74, kichinu},
    {75, 79, madai},
    {80, 84, haokoze},
    {85, 89, kisu},
    {90, 94, fugu},
    {95, 99, soi},
};
// Five species of c2_ragworm are missing on crab: maaji, nenbutsudai, gonzui, haokoze and kisu.
// The five draws 90..94 are split three to two between kurodai and kichinu: 92 still gives
// kurodai, 93 gives kichinu.
constexpr D c2_crab[] = {
    // draws species
    { 0, 34, bera},
    {35, 54, mebaru},
    {55, 74, kasago},
    {75, 84, soi},
    {85, 89, madai},
    {90, 92, kurodai},
    {93, 94, kichinu},
    {95, 99, fugu},
};
// The thirteen species are those of c2_ragworm with other shares: madai has 10 draws here against
// 5 there, bera 5 against 15. Moving a row means renumbering the ones around it, since the ranges
// must run on without a gap.
constexpr D c2_krill[] = {
    // draws species
    { 0, 19, maaji},
    {20, 34, nenbutsudai},
    {35, 44, madai},
    {45, 54, mebaru},
    {55, 64, gonzui},
    {65, 69, haokoze},
    {70, 74, kasago},
    {75, 77, kurodai},
    {78, 79, kichinu},
    {80, 84, kisu},
    {85, 89, fugu},
    {90, 94, bera},
    {95, 99, soi},
};
// Soi and gonzui have no row in acceptance, so of these hundred draws only the twenty for kasago
// can get through accepted().
constexpr D c2_sprat[] = {
    // draws species
    { 0, 69, soi},
    {70, 89, kasago},
    {90, 99, gonzui},
};
constexpr D c2_sea_slater[] = {
    // draws species
    { 0, 29, bera},
    {30, 44, mebaru},
    {45, 59, soi},
    {60, 69, kasago},
    {70, 74, kurodai},
    {75, 79, kichinu},
    {80, 89, madai},
    {90, 99, gonzui},
};
// The shares equal those of c3_paste, yet a catch differs by class, because the length comes from
// size_rows, which has separate rows for classes 2 and 3.
constexpr D c2_paste[] = {
    // draws species
    { 0,  9, mebaru},
    {10, 19, kasago},
    {20, 24, kurodai},
    {25, 29, kichinu},
    {30, 39, madai},
    {40, 49, maaji},
    {50, 59, nenbutsudai},
    {60, 69, gonzui},
    {70, 79, haokoze},
    {80, 84, kisu},
    {85, 89, fugu},
    {90, 94, bera},
    {95, 99, soi},
};
constexpr D c2_bio[] = {
    // draws species
    { 0, 19, mebaru},
    {20, 39, kasago},
    {40, 49, madai},
    {50, 59, maaji},
    {60, 62, kurodai},
    {63, 64, kichinu},
    {65, 69, nenbutsudai},
    {70, 74, gonzui},
    {75, 79, haokoze},
    {80, 84, kisu},
    {85, 89, fugu},
    {90, 94, bera},
    {95, 99, soi},
};
// Madai is missing here though c2_bio gives it ten draws; mebaru, kasago and maaji share the first
// eighty.
constexpr D c2_lure[] = {
    // draws species
    { 0, 29, mebaru},
    {30, 54, kasago},
    {55, 79, maaji},
    {80, 84, soi},
    {85, 87, kurodai},
    {88, 89, kichinu},
    {90, 94, fugu},
    {95, 99, bera},
};
// Ragworm and shrimp share one table in this class, whereas class_3 gives each its own. To
// separate them here, take the bait out of the shared set when adding its own row, or the overlap
// check in every_bait_served_once stops the build.
constexpr BaitTable class_2[] = {
    // baits                                           draws
    {baits(bait_aoisome, bait_sujiebi),                c2_ragworm},
    {baits(bait_kani),                                 c2_crab},
    {baits(bait_okiami),                               c2_krill},
    {baits(bait_kibinago),                             c2_sprat},
    {baits(bait_karasugai),                            mussel},
    {baits(bait_funamushi),                            c2_sea_slater},
    {baits(bait_dango),                                c2_paste},
    {baits(bait_bioesa),                               c2_bio},
    {baits(bait_softlure_green, bait_softlure_orange), c2_lure},
};

// Class 3: the same fish, a little bigger.
constexpr D c3_ragworm[] = {
    // draws species
    { 0, 24, bera},
    {25, 39, maaji},
    {40, 54, nenbutsudai},
    {55, 59, mebaru},
    {60, 64, kasago},
    {65, 67, kurodai},
    {68, 69, kichinu},
    {70, 74, madai},
    {75, 79, gonzui},
    {80, 84, haokoze},
    {85, 89, kisu},
    {90, 94, fugu},
    {95, 99, soi},
};
// The bream gain on c2_crab: kurodai has 10 draws instead of 3 and kichinu 5 instead of 2, taken
// from mebaru, kasago and soi, as are the five more for madai.
constexpr D c3_crab[] = {
    // draws species
    { 0, 34, bera},
    {35, 49, mebaru},
    {50, 64, kasago},
    {65, 74, kurodai},
    {75, 79, kichinu},
    {80, 89, madai},
    {90, 94, soi},
    {95, 99, fugu},
};
// Differs from c3_ragworm in one place only: five draws move from bera to mebaru, so 20 and 10
// stand here against 25 and 5 there.
constexpr D c3_shrimp[] = {
    // draws species
    { 0, 19, bera},
    {20, 34, maaji},
    {35, 49, nenbutsudai},
    {50, 59, mebaru},
    {60, 64, kasago},
    {65, 67, kurodai},
    {68, 69, kichinu},
    {70, 74, madai},
    {75, 79, gonzui},
    {80, 84, haokoze},
    {85, 89, kisu},
    {90, 94, fugu},
    {95, 99, soi},
};
// Compared with c2_krill, five draws pass from nenbutsudai to haokoze, a species accepted() always
// refuses.
constexpr D c3_krill[] = {
    // draws species
    { 0, 19, maaji},
    {20, 29, mebaru},
    {30, 39, madai},
    {40, 49, nenbutsudai},
    {50, 59, gonzui},
    {60, 69, haokoze},
    {70, 74, kasago},
    {75, 77, kurodai},
    {78, 79, kichinu},
    {80, 84, kisu},
    {85, 89, fugu},
    {90, 94, bera},
    {95, 99, soi},
};
constexpr D c3_sprat[] = {
    // draws species
    { 0, 69, soi},
    {70, 89, kasago},
    {90, 99, gonzui},
};
constexpr D c3_sea_slater[] = {
    // draws species
    { 0, 29, bera},
    {30, 44, mebaru},
    {45, 59, soi},
    {60, 69, kasago},
    {70, 74, kurodai},
    {75, 79, kichinu},
    {80, 89, madai},
    {90, 99, gonzui},
};
constexpr D c3_paste[] = {
    // draws species
    { 0,  9, mebaru},
    {10, 19, kasago},
    {20, 24, kurodai},
    {25, 29, kichinu},
    {30, 39, madai},
    {40, 49, maaji},
    {50, 59, nenbutsudai},
    {60, 69, gonzui},
    {70, 79, haokoze},
    {80, 84, kisu},
    {85, 89, fugu},
    {90, 94, bera},
    {95, 99, soi},
};
// Compared with c2_bio, maaji gives up five draws, and the two bream rise from 3 and 2 to 5 each.
constexpr D c3_bio[] = {
    // draws species
    { 0, 19, mebaru},
    {20, 39, kasago},
    {40, 49, madai},
    {50, 54, kurodai},
    {55, 59, kichinu},
    {60, 64, maaji},
    {65, 69, nenbutsudai},
    {70, 74, gonzui},
    {75, 79, haokoze},
    {80, 84, kisu},
    {85, 89, fugu},
    {90, 94, bera},
    {95, 99, soi},
};
// The shares are those of c2_lure except that soi takes five draws from mebaru.
constexpr D c3_lure[] = {
    // draws species
    { 0, 24, mebaru},
    {25, 49, kasago},
    {50, 74, maaji},
    {75, 84, soi},
    {85, 87, kurodai},
    {88, 89, kichinu},
    {90, 94, fugu},
    {95, 99, bera},
};
constexpr BaitTable class_3[] = {
    // baits                                           draws
    {baits(bait_aoisome),                              c3_ragworm},
    {baits(bait_kani),                                 c3_crab},
    {baits(bait_sujiebi),                              c3_shrimp},
    {baits(bait_okiami),                               c3_krill},
    {baits(bait_kibinago),                             c3_sprat},
    {baits(bait_karasugai),                            mussel},
    {baits(bait_funamushi),                            c3_sea_slater},
    {baits(bait_dango),                                c3_paste},
    {baits(bait_bioesa),                               c3_bio},
    {baits(bait_softlure_green, bait_softlure_orange), c3_lure},
};

// Class 4: opaleye, rockfish and bream.
constexpr D c4_ragworm[] = {
    // draws species
    { 0, 29, mejina},
    {30, 44, mebaru},
    {45, 59, kasago},
    {60, 74, magochi},
    {75, 77, kurodai},
    {78, 79, kichinu},
    {80, 84, madai},
    {85, 89, suzuki},
    {90, 94, soi},
    {95, 99, aigo},
};
// Twenty draws go to species without an acceptance row: ten to soi and five each to suzuki and
// aigo.
constexpr D c4_crab[] = {
    // draws species
    { 0, 19, mebaru},
    {20, 39, kasago},
    {40, 49, kurodai},
    {50, 54, kichinu},
    {55, 64, madai},
    {65, 74, mejina},
    {75, 84, soi},
    {85, 89, magochi},
    {90, 94, suzuki},
    {95, 99, aigo},
};
constexpr D c4_krill[] = {
    // draws species
    { 0, 19, mebaru},
    {20, 34, kurodai},
    {35, 39, kichinu},
    {40, 59, madai},
    {60, 79, mejina},
    {80, 89, kasago},
    {90, 94, soi},
    {95, 99, aigo},
};
// Only the draws 70..99 can lead to a catch, because soi has no row in acceptance; kasago must
// then still pass its bottom_fifth depth rule.
constexpr D c4_sprat[] = {
    // draws species
    { 0, 69, soi},
    {70, 99, kasago},
};
constexpr D c4_sea_slater[] = {
    // draws species
    { 0, 29, mejina},
    {30, 49, mebaru},
    {50, 64, kurodai},
    {65, 69, kichinu},
    {70, 79, kasago},
    {80, 89, madai},
    {90, 99, soi},
};
// c5_paste has the same ranges with kasagotokudai in place of kasago.
constexpr D c4_paste[] = {
    // draws species
    { 0, 19, kurodai},
    {20, 29, kichinu},
    {30, 49, madai},
    {50, 69, mejina},
    {70, 79, mebaru},
    {80, 89, kasago},
    {90, 94, soi},
    {95, 99, aigo},
};
constexpr D c4_bio[] = {
    // draws species
    { 0, 24, mebaru},
    {25, 49, kasago},
    {50, 64, mejina},
    {65, 69, kurodai},
    {70, 74, kichinu},
    {75, 84, madai},
    {85, 89, suzuki},
    {90, 94, soi},
    {95, 99, aigo},
};
// This is the one class 4 table that gives maaji, so the class 4 rule for maaji in size_rows is
// there for lures alone.
constexpr D c4_lure[] = {
    // draws species
    { 0, 24, mebaru},
    {25, 49, kasago},
    {50, 74, maaji},
    {75, 84, soi},
    {85, 89, kurodai},
    {90, 94, kichinu},
    {95, 99, suzuki},
};
constexpr BaitTable class_4[] = {
    // baits                                           draws
    {baits(bait_aoisome, bait_sujiebi),                c4_ragworm},
    {baits(bait_kani),                                 c4_crab},
    {baits(bait_okiami),                               c4_krill},
    {baits(bait_kibinago),                             c4_sprat},
    {baits(bait_karasugai),                            mussel},
    {baits(bait_funamushi),                            c4_sea_slater},
    {baits(bait_dango),                                c4_paste},
    {baits(bait_bioesa),                               c4_bio},
    {baits(bait_softlure_green, bait_softlure_orange), c4_lure},
};

// Class 5: the big scorpionfish, flathead and bream.
constexpr D c5_ragworm[] = {
    // draws species
    { 0, 29, kasagotokudai},
    {30, 49, magochi},
    {50, 59, mebaru},
    {60, 64, kurodai},
    {65, 69, kichinu},
    {70, 79, madai},
    {80, 84, mejina},
    {85, 89, suzuki},
    {90, 94, soi},
    {95, 99, aigo},
};
// Magochi is missing here, and in class 5 only c5_ragworm gives it.
constexpr D c5_crab[] = {
    // draws species
    { 0, 29, kasagotokudai},
    {30, 44, mebaru},
    {45, 54, kurodai},
    {55, 59, kichinu},
    {60, 69, madai},
    {70, 79, mejina},
    {80, 89, soi},
    {90, 94, suzuki},
    {95, 99, aigo},
};
constexpr D c5_krill[] = {
    // draws species
    { 0, 19, kasagotokudai},
    {20, 39, mebaru},
    {40, 54, kurodai},
    {55, 59, kichinu},
    {60, 79, madai},
    {80, 89, mejina},
    {90, 94, soi},
    {95, 99, aigo},
};
// Class 5 gives kasagotokudai where class 4 gives kasago. None of its tables names kasago, which
// is why size_rows has no kasago rule for class 5; adding kasago to a table here would need one.
constexpr D c5_sprat[] = {
    // draws species
    { 0, 69, kasagotokudai},
    {70, 99, soi},
};
constexpr D c5_sea_slater[] = {
    // draws species
    { 0, 29, mejina},
    {30, 49, mebaru},
    {50, 69, kasagotokudai},
    {70, 84, kurodai},
    {85, 89, kichinu},
    {90, 94, madai},
    {95, 99, soi},
};
constexpr D c5_paste[] = {
    // draws species
    { 0, 19, kurodai},
    {20, 29, kichinu},
    {30, 49, madai},
    {50, 69, mejina},
    {70, 79, mebaru},
    {80, 89, kasagotokudai},
    {90, 94, soi},
    {95, 99, aigo},
};
constexpr D c5_bio[] = {
    // draws species
    { 0, 29, kasagotokudai},
    {30, 49, mebaru},
    {50, 59, mejina},
    {60, 64, kurodai},
    {65, 69, kichinu},
    {70, 79, madai},
    {80, 89, suzuki},
    {90, 94, soi},
    {95, 99, aigo},
};
constexpr D c5_lure[] = {
    // draws species
    { 0, 34, kasagotokudai},
    {35, 64, mebaru},
    {65, 79, soi},
    {80, 84, kurodai},
    {85, 89, kichinu},
    {90, 99, suzuki},
};
constexpr BaitTable class_5[] = {
    // baits                                           draws
    {baits(bait_aoisome, bait_sujiebi),                c5_ragworm},
    {baits(bait_kani),                                 c5_crab},
    {baits(bait_okiami),                               c5_krill},
    {baits(bait_kibinago),                             c5_sprat},
    {baits(bait_karasugai),                            mussel},
    {baits(bait_funamushi),                            c5_sea_slater},
    {baits(bait_dango),                                c5_paste},
    {baits(bait_bioesa),                               c5_bio},
    {baits(bait_softlure_green, bait_softlure_orange), c5_lure},
};

// Class 6: cardinalfish, scorpionfish and small fry.
constexpr D c6_ragworm[] = {
    // draws species
    { 0, 29, gonzui},
    {30, 54, nenbutsudai},
    {55, 64, kasago},
    {65, 74, haokoze},
    {75, 79, mebaru},
    {80, 84, kisu},
    {85, 89, karei},
    {90, 94, fugu},
    {95, 99, soi},
};
// Soi's thirty draws are refused later by accepted(), so kasago, mebaru and fugu share the other
// seventy.
constexpr D c6_crab[] = {
    // draws species
    { 0, 49, kasago},
    {50, 79, soi},
    {80, 94, mebaru},
    {95, 99, fugu},
};
constexpr D c6_krill[] = {
    // draws species
    { 0, 19, kasago},
    {20, 39, nenbutsudai},
    {40, 59, gonzui},
    {60, 79, haokoze},
    {80, 84, mebaru},
    {85, 89, kisu},
    {90, 94, fugu},
    {95, 99, soi},
};
constexpr D c6_sprat[] = {
    // draws species
    { 0, 69, kasago},
    {70, 89, gonzui},
    {90, 99, soi},
};
// Half of the draws, 50..99, fall to soi and gonzui, neither of which has an acceptance row.
constexpr D c6_sea_slater[] = {
    // draws species
    { 0, 24, kasago},
    {25, 49, mebaru},
    {50, 74, soi},
    {75, 99, gonzui},
};
constexpr D c6_paste[] = {
    // draws species
    { 0, 29, gonzui},
    {30, 54, nenbutsudai},
    {55, 69, kasago},
    {70, 79, haokoze},
    {80, 84, mebaru},
    {85, 89, kisu},
    {90, 94, fugu},
    {95, 99, soi},
};
constexpr D c6_bio[] = {
    // draws species
    { 0, 39, kasago},
    {40, 54, gonzui},
    {55, 64, mebaru},
    {65, 74, nenbutsudai},
    {75, 84, haokoze},
    {85, 89, kisu},
    {90, 94, fugu},
    {95, 99, soi},
};
constexpr D c6_lure[] = {
    // draws species
    { 0, 54, kasago},
    {55, 79, mebaru},
    {80, 94, soi},
    {95, 99, fugu},
};
// Mussel is the only table of this class that gives kurodai or kichinu, so their class 6 rules in
// size_rows serve that bait alone.
constexpr BaitTable class_6[] = {
    // baits                                           draws
    {baits(bait_aoisome, bait_sujiebi),                c6_ragworm},
    {baits(bait_kani),                                 c6_crab},
    {baits(bait_okiami),                               c6_krill},
    {baits(bait_kibinago),                             c6_sprat},
    {baits(bait_karasugai),                            mussel},
    {baits(bait_funamushi),                            c6_sea_slater},
    {baits(bait_dango),                                c6_paste},
    {baits(bait_bioesa),                               c6_bio},
    {baits(bait_softlure_green, bait_softlure_orange), c6_lure},
};

// Class 7: bream, red sea bream and opaleye.
constexpr D c7_ragworm[] = {
    // draws species
    { 0, 19, kurodai},
    {20, 29, kichinu},
    {30, 49, madai},
    {50, 69, mejina},
    {70, 84, bora},
    {85, 94, suzuki},
    {95, 99, aigo},
};
constexpr D c7_crab[] = {
    // draws species
    { 0, 19, kurodai},
    {20, 34, kichinu},
    {35, 54, madai},
    {55, 74, mejina},
    {75, 89, bora},
    {90, 94, suzuki},
    {95, 99, aigo},
};
// Bora holds the first thirty draws and aigo the last five, and accepted() refuses both, leaving
// 65 draws for the bream, madai and mejina.
constexpr D c7_krill[] = {
    // draws species
    { 0, 29, bora},
    {30, 44, kurodai},
    {45, 54, kichinu},
    {55, 74, madai},
    {75, 94, mejina},
    {95, 99, aigo},
};
constexpr D c7_sea_slater[] = {
    // draws species
    { 0, 19, kurodai},
    {20, 29, kichinu},
    {30, 54, mejina},
    {55, 74, madai},
    {75, 94, bora},
    {95, 99, aigo},
};
constexpr D c7_paste[] = {
    // draws species
    { 0, 29, bora},
    {30, 49, kurodai},
    {50, 59, kichinu},
    {60, 79, madai},
    {80, 94, mejina},
    {95, 99, aigo},
};
constexpr D c7_bio[] = {
    // draws species
    { 0, 14, kurodai},
    {15, 19, kichinu},
    {20, 39, madai},
    {40, 59, mejina},
    {60, 79, suzuki},
    {80, 94, bora},
    {95, 99, aigo},
};
constexpr D c7_lure[] = {
    // draws species
    { 0, 24, kurodai},
    {25, 39, kichinu},
    {40, 69, suzuki},
    {70, 89, madai},
    {90, 94, mejina},
    {95, 99, bora},
};
// Sprat reuses big_kasago, the only way kasagotokudai comes up in class 7; its class 7 size rule
// is a single row of 28 to 30 cm.
constexpr BaitTable class_7[] = {
    // baits                                           draws
    {baits(bait_aoisome, bait_sujiebi),                c7_ragworm},
    {baits(bait_kani),                                 c7_crab},
    {baits(bait_okiami),                               c7_krill},
    {baits(bait_kibinago),                             big_kasago},
    {baits(bait_karasugai),                            mussel},
    {baits(bait_funamushi),                            c7_sea_slater},
    {baits(bait_dango),                                c7_paste},
    {baits(bait_bioesa),                               c7_bio},
    {baits(bait_softlure_green, bait_softlure_orange), c7_lure},
};

// Class 9: scorpionfish and flathead of the bottom.
constexpr D c9_ragworm[] = {
    // draws species
    { 0, 29, kasago},
    {30, 49, kasagotokudai},
    {50, 69, soi},
    {70, 84, magochi},
    {85, 89, mebaru},
    {90, 94, karei},
    {95, 99, madai},
};
// Krill and bio bait use this table too, so a change meant for crab reaches all three baits.
constexpr D c9_crab[] = {
    // draws species
    { 0, 29, kasago},
    {30, 54, kasagotokudai},
    {55, 79, soi},
    {80, 89, mebaru},
    {90, 99, madai},
};
// Karei's five draws in c9_ragworm go to mebaru here, which has 10 instead of 5; the rest is the
// same.
constexpr D c9_shrimp[] = {
    // draws species
    { 0, 29, kasago},
    {30, 49, kasagotokudai},
    {50, 69, soi},
    {70, 84, magochi},
    {85, 94, mebaru},
    {95, 99, madai},
};
constexpr D c9_sprat[] = {
    // draws species
    { 0, 34, kasago},
    {35, 69, kasagotokudai},
    {70, 99, soi},
};
// Despite the name, paste and both lures draw from this table as well. It has no madai, unlike the
// ragworm, crab and shrimp tables of this class.
constexpr D c9_sea_slater[] = {
    // draws species
    { 0, 29, kasago},
    {30, 54, kasagotokudai},
    {55, 79, soi},
    {80, 99, mebaru},
};
constexpr BaitTable class_9[] = {
    // baits                                                                       draws
    {baits(bait_aoisome),                                                          c9_ragworm},
    {baits(bait_kani, bait_okiami, bait_bioesa),                                   c9_crab},
    {baits(bait_sujiebi),                                                          c9_shrimp},
    {baits(bait_kibinago),                                                         c9_sprat},
    {baits(bait_karasugai),                                                        mussel},
    {baits(bait_funamushi, bait_dango, bait_softlure_green, bait_softlure_orange), c9_sea_slater},
};

// Class 8 fights its own way but takes what class 1 takes.
using ClassTables = std::span<const BaitTable>;
// The position in the list is the class number, so entries must not be reordered and the empty one
// must stay at 0. std::to_array takes its length from the list, which lets the size assertion
// below catch a forgotten entry; an array of declared size would fill the gap with an empty span
// instead.
constexpr auto tables_by_class = std::to_array<ClassTables>({
    {},  // no fish hooked
    class_1,
    class_2,
    class_3,
    class_4,
    class_5,
    class_6,
    class_7,
    class_1,
    class_9,
});
// clang-format on
static_assert(tables_by_class.size() == fish_class_count + 1, "one entry per fish class, indexed by it");

// Walks the rows with next as the draw the coming row must begin at. For c4_sprat, 0..69 sets next
// to 70, 70..99 sets it to 100, and the table passes. A table without rows leaves next at 0 and
// fails.
constexpr bool covers_every_draw(std::span<const SpeciesDraw> draws) {
    int next = 0;
    for (const SpeciesDraw& row : draws) {
        // The first test catches both gaps and overlaps. The second catches a reversed range: a
        // row {70, 69} would otherwise begin where expected, leave next at 70 and pass, although
        // no draw could ever pick it.
        if (row.first != next || row.last < row.first) return false;
        next = row.last + 1;
    }
    return next == 100;
}
// Each class serves every bait from exactly one table, and every table covers the draws.
constexpr bool every_bait_served_once() {
    // One low bit for each code from bait_first to bait_last: with eleven codes it is (1 << 11) -
    // 1 = 2047. The codes must therefore run without holes, and a new bait widens the mask and
    // forces every class to serve it.
    constexpr BaitSet every_bait = (1u << (bait_last - bait_first + 1)) - 1;
    // Starts at 1 because entry 0 stands for no fish and serves no bait, which would fail the
    // check below.
    for (std::size_t c = 1; c < tables_by_class.size(); ++c) {
        BaitSet served = 0;
        for (const BaitTable& table : tables_by_class[c]) {
            // A bit already in served means two tables claim the same bait; species_draws would
            // stop at the first and never reach the second.
            if ((served & table.baits) != 0 || !covers_every_draw(table.draws)) return false;
            served |= table.baits;
        }
        // Catches the opposite case, a bait that no table of the class lists, for which
        // species_draws would return an empty span.
        if (served != every_bait) return false;
    }
    return true;
}
// Checked while compiling, so an edit that breaks a range or a bait set does not build, and the
// lookups below need no checks of their own for it.
static_assert(every_bait_served_once());

// The species that can be caught and where, when and on what: any species missing here is never
// caught.
struct Acceptance {
    // The key of the row. Keep one row per species, since find_acceptance stops at the first match
    // and a second row would have no effect.
    SpeciesCode species;
    // Compared with where the sinker is and how deep the water is, both taken from the
    // CatchConditions given to accepted().
    DepthRule depth;
    TimeRule time;
    HookCode refused_hook;  // a hook too big for its mouth; −1 none
};
// Seven species have draws in the bait tables but no row here: suzuki, bora, gonzui, haokoze, soi,
// karei and aigo. They still use up their share of the hundred draws, and accepted() then refuses
// them. Giving one of them a row also calls for size rows in every class whose tables name it.
constexpr Acceptance acceptance[] = {
    // clang-format off
    // species      depth                         time                       refused hook
    {mebaru,        DepthRule::anywhere,          TimeRule::any,             none},
    {kasago,        DepthRule::bottom_fifth,      TimeRule::any,             none},
    {kasagotokudai, DepthRule::bottom_fifth,      TimeRule::any,             none},
    {kurodai,       DepthRule::anywhere,          TimeRule::any,             none},
    {kichinu,       DepthRule::anywhere,          TimeRule::any,             none},
    {madai,         DepthRule::mid_water,         TimeRule::any,             none},
    {maaji,         DepthRule::anywhere,          TimeRule::not_daytime,     none},
    {mejina,        DepthRule::anywhere,          TimeRule::any,             none},
    {magochi,       DepthRule::bottom_fifth,      TimeRule::any,             none},
    {nenbutsudai,   DepthRule::anywhere,          TimeRule::night_with_lamp, hook_chinu5},
    {kisu,          DepthRule::bottom_two_fifths, TimeRule::any,             none},
    {fugu,          DepthRule::anywhere,          TimeRule::any,             none},
    {bera,          DepthRule::bottom_two_fifths, TimeRule::daytime,         none},
    // clang-format on
};

// A null result is the sole sign that a species is never caught, so callers must test it before
// reading the rules. Otherwise the pointer leads into the constant table and stays valid for the
// whole run.
const Acceptance* find_acceptance(SpeciesCode species) {
    for (const Acceptance& a : acceptance)
        if (a.species == species) return &a;
    return nullptr;
}

// The water from 1 m down to the bottom is cut into five equal layers; both bounds are inclusive.
bool depth_passes(DepthRule rule, const CatchConditions& here) {
    // In 11 m of water a layer is 2 m: bottom_fifth is 9 to 11, bottom_two_fifths 7 to 11 and
    // mid_water 3 to 9. Since both ends count, a sinker at exactly 9 m passes all three. In
    // exactly 1 m of water the layers have no thickness and these rules pass only at 1 m.
    const double layer = (here.water_depth - 1) / 5;
    const double d = here.sinker_depth;
    switch (rule) {
        case DepthRule::anywhere:
            return true;
        case DepthRule::bottom_fifth:
            // The upper bound refuses a sinker deeper than the water, so the two depths in
            // CatchConditions must belong to the same place and moment.
            return 1 + 4 * layer <= d && d <= here.water_depth;
        case DepthRule::bottom_two_fifths:
            return 1 + 3 * layer <= d && d <= here.water_depth;
        case DepthRule::mid_water:
            // Leaves out the top layer and the bottom one, as well as the first metre of water.
            return 1 + layer <= d && d <= 1 + 4 * layer;
    }
    // Reached only by a value that has no case above. A new DepthRule without its own case would
    // therefore refuse the species at every depth.
    return false;
}

// Time 0 counts as day here. Dusk, night and the lamp-lit night all satisfy not_daytime, while
// night_with_lamp takes the last of them alone, so plain night is not enough.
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
    // species  class  draws   cm
    {mebaru,        2,  0, 29, 16, 20},
    {mebaru,        2, 30, 99, 10, 15},
    {mebaru,        3,  0, 29, 20, 24},
    {mebaru,        3, 30, 99, 15, 19},
    {mebaru,        4,  0, 29, 25, 30},
    {mebaru,        4, 30, 99, 22, 24},
    {mebaru,        5,  0, 29, 31, 35},
    {mebaru,        5, 30, 99, 25, 30},
    {mebaru,        6,  0, 29, 17, 22},
    {mebaru,        6, 30, 99, 10, 16},
    {mebaru,        9,  0, 29, 25, 30},
    {mebaru,        9, 30, 99, 23, 24},
    {kasago,        2,  0, 29, 16, 20},
    {kasago,        2, 30, 99, 10, 15},
    {kasago,        3,  0, 29, 20, 24},
    {kasago,        3, 30, 99, 15, 19},
    {kasago,        4,  0, 29, 25, 30},
    {kasago,        4, 30, 99, 22, 24},
    {kasago,        6,  0, 29, 17, 22},
    {kasago,        6, 30, 99, 10, 16},
    {kasago,        9,  0, 29, 25, 30},
    {kasago,        9, 30, 99, 23, 24},
    {kasagotokudai, 1,  0, 49, 32, 35},
    {kasagotokudai, 1, 50, 99, 28, 31},
    {kasagotokudai, 5,  0, 29, 32, 35},
    {kasagotokudai, 5, 30, 99, 28, 31},
    {kasagotokudai, 7,  0, 99, 28, 30},
    {kasagotokudai, 8,  0, 99, 32, 35},
    {kasagotokudai, 9,  0, 29, 32, 35},
    {kasagotokudai, 9, 30, 99, 28, 31},
    {kurodai,       1,  0,  4, 50, 55},
    {kurodai,       1,  5, 14, 45, 49},
    {kurodai,       1, 15, 29, 40, 44},
    {kurodai,       1, 30, 99, 32, 39},
    {kurodai,       2,  0, 29, 20, 25},
    {kurodai,       2, 30, 99, 15, 19},
    {kurodai,       3,  0, 29, 25, 30},
    {kurodai,       3, 30, 99, 20, 24},
    {kurodai,       4,  0, 29, 30, 35},
    {kurodai,       4, 30, 99, 25, 29},
    {kurodai,       5,  0,  9, 40, 45},
    {kurodai,       5, 10, 29, 35, 39},
    {kurodai,       5, 30, 99, 28, 34},
    {kurodai,       6,  0, 29, 20, 25},
    {kurodai,       6, 30, 99, 10, 19},
    {kurodai,       7,  0,  9, 35, 40},
    {kurodai,       7, 10, 29, 30, 34},
    {kurodai,       7, 30, 99, 25, 29},
    {kurodai,       8,  0, 19, 50, 55},
    {kurodai,       8, 20, 99, 40, 49},
    {kurodai,       9,  0, 29, 25, 28},
    {kurodai,       9, 30, 99, 20, 24},
    {kichinu,       1,  0,  4, 40, 45},
    {kichinu,       1,  5, 19, 36, 39},
    {kichinu,       1, 20, 99, 32, 35},
    {kichinu,       2,  0, 29, 20, 25},
    {kichinu,       2, 30, 99, 15, 19},
    {kichinu,       3,  0, 29, 25, 30},
    {kichinu,       3, 30, 99, 20, 24},
    {kichinu,       4,  0, 29, 30, 35},
    {kichinu,       4, 30, 99, 25, 29},
    {kichinu,       5,  0,  4, 40, 45},
    {kichinu,       5,  5, 19, 35, 39},
    {kichinu,       5, 20, 99, 28, 34},
    {kichinu,       6,  0, 29, 20, 25},
    {kichinu,       6, 30, 99, 10, 19},
    {kichinu,       7,  0,  9, 35, 40},
    {kichinu,       7, 10, 29, 30, 34},
    {kichinu,       7, 30, 99, 25, 29},
    {kichinu,       8,  0, 19, 40, 45},
    {kichinu,       8, 20, 99, 35, 39},
    {kichinu,       9,  0, 29, 25, 28},
    {kichinu,       9, 30, 99, 20, 24},
    {madai,         1,  0,  4, 45, 50},
    {madai,         1,  5, 24, 35, 44},
    {madai,         1, 25, 99, 27, 34},
    {madai,         2,  0, 29, 16, 20},
    {madai,         2, 30, 99, 10, 15},
    {madai,         3,  0, 29, 20, 24},
    {madai,         3, 30, 99, 15, 19},
    {madai,         4,  0, 29, 25, 30},
    {madai,         4, 30, 99, 22, 24},
    {madai,         5,  0, 29, 31, 35},
    {madai,         5, 30, 99, 25, 30},
    {madai,         7,  0, 29, 31, 35},
    {madai,         7, 30, 99, 25, 30},
    {madai,         8,  0, 19, 45, 50},
    {madai,         8, 20, 99, 40, 44},
    {madai,         9,  0, 29, 25, 28},
    {madai,         9, 30, 99, 22, 24},
    {maaji,         2,  0, 39, 17, 21},
    {maaji,         2, 40, 99, 12, 16},
    {maaji,         3,  0, 39, 22, 25},
    {maaji,         3, 40, 99, 18, 21},
    {maaji,         4,  0, 29, 25, 30},
    {maaji,         4, 30, 99, 20, 24},
    {mejina,        4,  0, 19, 25, 28},
    {mejina,        4, 20, 59, 20, 24},
    {mejina,        4, 60, 99, 15, 19},
    {mejina,        5,  0,  4, 30, 35},
    {mejina,        5,  5, 29, 26, 29},
    {mejina,        5, 30, 99, 22, 25},
    {mejina,        7,  0, 19, 26, 30},
    {mejina,        7, 20, 99, 22, 25},
    {magochi,       4,  0, 29, 30, 35},
    {magochi,       4, 30, 99, 19, 29},
    {magochi,       5,  0,  9, 40, 50},
    {magochi,       5, 10, 39, 30, 39},
    {magochi,       5, 40, 99, 25, 29},
    {magochi,       9,  0, 29, 30, 35},
    {magochi,       9, 30, 99, 19, 29},
    {nenbutsudai,   2,  0, 99,  8, 13},
    {nenbutsudai,   3,  0, 99, 14, 17},
    {nenbutsudai,   6,  0, 99, 10, 15},
    {kisu,          2,  0, 19, 20, 24},
    {kisu,          2, 20, 99, 10, 19},
    {kisu,          3,  0,  9, 25, 30},
    {kisu,          3, 10, 99, 20, 24},
    {kisu,          6,  0, 19, 18, 22},
    {kisu,          6, 20, 99, 10, 17},
    {fugu,          2,  0, 99, 10, 16},
    {fugu,          3,  0, 99, 17, 20},
    {fugu,          6,  0, 99, 10, 18},
    {bera,          2,  0, 39, 17, 21},
    {bera,          2, 40, 99, 12, 16},
    {bera,          3,  0, 39, 22, 25},
    {bera,          3, 40, 99, 18, 21},
};
// clang-format on

// Each rule covers the draws 0..99 in order, each length range not empty.
constexpr bool every_size_rule_covers_every_draw() {
    // Viewing the array as a span gives the loops size() and indexing and lets the function run at
    // compile time.
    const std::span<const SizeRow> rows = size_rows;
    // No step in the loop header: the inner loop moves i on. It takes at least one row each time,
    // because the head row always matches itself, so the outer loop ends.
    for (std::size_t i = 0; i < rows.size();) {
        const SizeRow& head = rows[i];
        int next = 0;
        // A rule is an unbroken run of rows with the same species and class. If its rows were
        // split by another rule, the first part would end short of 100 and fail below.
        for (; i < rows.size() && rows[i].species == head.species && rows[i].fish_class == head.fish_class;
             ++i) {
            // Besides gaps, overlaps and reversed draws, this refuses a length range whose
            // greatest is under its least; equal ends are allowed and stand for a single length.
            if (rows[i].first != next || rows[i].last < rows[i].first || rows[i].greatest < rows[i].least)
                return false;
            next = rows[i].last + 1;
        }
        // For kurodai in class 1, the rows 0..4, 5..14, 15..29 and 30..99 bring next to 5, 15, 30
        // and 100. A rule ending at 98 would stop at 99 and fail.
        if (next != 100) return false;
    }
    return true;
}
// Guarantees that any draw 0..99 finds a row in every rule present. It does not check that a
// species named in a class's bait tables has a rule for that class, so keep the two in step by
// hand.
static_assert(every_size_rule_covers_every_draw());

// The least length each hook can hold; the two smallest hooks hold any fish.
struct HookMinimum {
    HookCode hook;
    int cm;
};
// Only hooks with a minimum are listed; hook_minimum_cm answers 0 for the others.
constexpr HookMinimum hook_minimums[] = {
    // hook       cm
    {hook_chinu3, 12},
    {hook_chinu4, 14},
    {hook_chinu5, 16},
};

}  // namespace

// Class 0 and anything out of range give an empty span. The test must come before the cast, which
// would turn a negative class into a huge index. The upper bound is written as 9, so a class added
// to tables_by_class must raise it too or its tables would stay out of reach here.
std::span<const BaitTable> species_tables_of_class(int fish_class) {
    if (fish_class < 1 || fish_class > 9) return {};
    return tables_by_class[static_cast<std::size_t>(fish_class)];
}

// Finds the one table of the class whose bait set holds this bait's bit. The span refers to
// constant tables and may be kept. It is empty when the class is out of range, and
// species_for_draw turns that into none.
std::span<const SpeciesDraw> species_draws(int fish_class, BaitCode bait) {
    for (const BaitTable& table : species_tables_of_class(fish_class))
        if (table.baits & bait_bit(bait)) return table.draws;
    return {};
}

// A table with one row answers whatever r is, so big_kasago needs no draw. Otherwise r should be
// 0..99: in c4_sprat, 69 gives soi and 70 gives kasago. An empty table, or an r outside every row
// of a longer one, gives none.
SpeciesCode species_for_draw(std::span<const SpeciesDraw> draws, int r) {
    for (const SpeciesDraw& row : draws)
        if (draws.size() == 1 || (r >= row.first && r <= row.last)) return row.species;
    return none;
}

// Depends on acceptance alone, not on the bait tables: soi has draws in many classes and still
// gives false.
bool ever_caught(SpeciesCode species) {
    return find_acceptance(species) != nullptr;
}

// Copies the three rules out of the internal row, so callers can show them without seeing
// Acceptance; an empty optional means the species is never caught.
std::optional<WhereAndWhen> where_and_when(SpeciesCode species) {
    const Acceptance* a = find_acceptance(species);
    if (!a) return std::nullopt;
    return WhereAndWhen{a->depth, a->time, a->refused_hook};
}

// Searches the tables in reverse, joining the bait sets of every table that names the species.
// Magochi, for instance, comes up on ragworm, shrimp and crab in classes 4, 5 and 9. Acceptance is
// not consulted, so a species that is never caught can still return baits; ask ever_caught for
// that.
BaitSet baits_taken_by(SpeciesCode species) {
    BaitSet taken = 0;
    // Class 8 goes over the tables of class 1 again, which changes nothing because the sets are
    // joined with OR.
    for (int fish_class = 1; fish_class <= fish_class_count; ++fish_class)
        for (const BaitTable& table : species_tables_of_class(fish_class))
            for (const SpeciesDraw& draw : table.draws)
                if (draw.species == species) taken |= table.baits;
    return taken;
}

// Every rule must pass, and the null test has to come first because the others read the row.
// Nenbutsudai passes at any depth, but only at time_night_lamp and on a hook other than
// hook_chinu5. Testing refused_hook against none first keeps a row without a refused hook from
// turning down a hook code that is itself none.
bool accepted(SpeciesCode species, const CatchConditions& here) {
    const Acceptance* a = find_acceptance(species);
    return a && depth_passes(a->depth, here) && time_passes(a->time, here.effective_time) &&
           (a->refused_hook == none || here.hook != a->refused_hook);
}

std::span<const SizeRow> all_size_rows() {
    return size_rows;
}

// Returns the run of rows for this species and class, relying on them standing together in
// size_rows: mejina in class 4 gives three rows. Where there is no rule, as for kasago in class 5,
// both iterators reach the end and the span is empty.
std::span<const SizeRow> size_rule(SpeciesCode species, int fish_class) {
    const std::span<const SizeRow> rows = size_rows;
    auto same = [&](const SizeRow& row) { return row.species == species && row.fish_class == fish_class; };
    const auto first = std::find_if(rows.begin(), rows.end(), same);
    const auto last = std::find_if_not(first, rows.end(), same);
    return {first, last};
}

// The rule must hold at least one row, because the fallback reads its last; check the result of
// size_rule first. With mejina in class 4, a draw of 19 gives the 25 to 28 cm row and 20 the 20 to
// 24 cm row. A draw outside 0..99 gets the last row. The reference points into the span's rows,
// not to a copy.
const SizeRow& size_row_for_draw(std::span<const SizeRow> rule, int r) {
    for (const SizeRow& row : rule)
        if (r >= row.first && r <= row.last) return row;
    return rule.back();
}

// A result of 0 means no lower limit, which is also the answer for a hook code that the list does
// not know.
int hook_minimum_cm(HookCode hook) {
    for (const HookMinimum& m : hook_minimums)
        if (m.hook == hook) return m.cm;
    return 0;
}

}  // namespace kelvara
