#pragma once

// Which species a hooked fish is and how long it is. The fish's class and the bait choose a table of
// species by percentage draw; a species is taken only where it lives (its depth), when it feeds (the
// time of day) and if it can swallow the hook. Its length comes from a rule per species and class.

#include <optional>
#include <span>

#include "game/codes.h"

namespace kelvara {

// Draws first..last of random_upto(99) give the species. A table of one row needs no draw.
struct SpeciesDraw {
    int first, last;
    SpeciesCode species;
};

// The baits a species table serves, as a set of bits (bit 0 for bait_first).
using BaitSet = unsigned;
constexpr BaitSet bait_bit(BaitCode bait) {
    return bait >= bait_first && bait <= bait_last ? 1u << (bait - bait_first) : 0u;
}
template <typename... Baits>
constexpr BaitSet baits(Baits... codes) {
    return (bait_bit(codes) | ...);
}

struct BaitTable {
    BaitSet baits;
    std::span<const SpeciesDraw> draws;
};

// Every species table of a fish class (1..9); empty for any other class.
std::span<const BaitTable> species_tables_of_class(int fish_class);
// The table of (fish_class, bait); empty when there is none.
std::span<const SpeciesDraw> species_draws(int fish_class, BaitCode bait);
// The species of the row holding draw r (a table of one row answers without a draw).
SpeciesCode species_for_draw(std::span<const SpeciesDraw> draws, int r);

// Where, when and on which hook a species can be caught.
struct CatchConditions {
    double sinker_depth;  // metres below the surface
    double water_depth;
    int effective_time;  // 0 daytime, 200002 dusk, 200003 night, 200004 night with the lamp
    HookCode hook;
};
// Species that stand in the tables but are never caught (they have no picture): a draw landing on one
// is thrown away.
bool ever_caught(SpeciesCode species);

// Where a species feeds: the water from 1 m down to the bottom cut into five equal layers.
enum class DepthRule { anywhere, bottom_fifth, bottom_two_fifths, mid_water };
// When it feeds, by the fishing time in force.
enum class TimeRule { any, not_daytime, night_with_lamp, daytime };
struct WhereAndWhen {
    DepthRule depth;
    TimeRule time;
    HookCode refused_hook;  // a hook too big for its mouth; −1 none
};
// Where and when a species can be caught; nothing for one that never is.
std::optional<WhereAndWhen> where_and_when(SpeciesCode species);
// Every bait whose tables hold the species, in any fish class.
BaitSet baits_taken_by(SpeciesCode species);
bool accepted(SpeciesCode species, const CatchConditions& here);

// One row of a size rule: draws first..last of random_upto(99) give least..greatest cm, each length
// equally likely. The rows of one (species, class) stand together; a rule of one row needs no
// percentage draw.
struct SizeRow {
    SpeciesCode species;
    int fish_class;
    int first, last;
    int least, greatest;
};
std::span<const SizeRow> all_size_rows();
// The rule of (species, fish_class); empty when there is none.
std::span<const SizeRow> size_rule(SpeciesCode species, int fish_class);
// The row of a rule holding draw r.
const SizeRow& size_row_for_draw(std::span<const SizeRow> rule, int r);

// The least length a hook can hold (0: no minimum).
int hook_minimum_cm(HookCode hook);

}  // namespace kelvara
