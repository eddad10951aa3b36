// The hooked fish: in the frame of the hook set it becomes a species of a length, drawn from tables
// chosen by its class and the bait and limited by where, when and on what hook that species feeds.
// While the player lifts it out it hangs from the line by its mouth, swinging slowly.

#include <algorithm>
#include <cmath>
#include <span>

#include "game/catalogue.h"
#include "game/fishing_game.h"
#include "game/sequence_rows.h"
#include "game/species_tables.h"

namespace kelvara {
namespace {

// A refused species is drawn again. A fair generator soon lands on a row it can take; the bound only
// keeps a broken one from stalling the frame.
constexpr int max_species_draws = 10000;

// Where the line holds each fish: the fraction of its picture's width at the mouth, on the top edge.
struct MouthPoint {
    SpeciesCode species;
    double at;
};
constexpr MouthPoint mouth_points[] = {
    {mebaru, 0.5}, {kasago, 0.5}, {kasagotokudai, 0.5}, {kurodai, 0.30}, {kichinu, 0.31},
    {madai, 0.32}, {maaji, 0.5},  {mejina, 0.5},        {magochi, 0.5},  {nenbutsudai, 0.34},
    {kisu, 0.5},   {fugu, 0.66},  {bera, 0.5},
};

const MouthPoint* find_mouth(SpeciesCode species) {
    for (const MouthPoint& m : mouth_points)
        if (m.species == species) return &m;
    return nullptr;
}

// The hanging fish's swing, by frames since the cycle began: upright, one way, upright, the other
// way, and upright on the last frame before the next cycle.
struct SwingRow {
    int from, to;
    double angle;  // radians, clockwise positive
};
constexpr double swing_angle = 0.5235987901687622;  // π/6 as single precision holds it
constexpr SwingRow swing_rows[] = {
    {0, 5, 0.0},
    {6, 11, +swing_angle},
    {12, 17, 0.0},
    {18, 23, -swing_angle},
};
constexpr int swing_last_frame = 24;

double swing_at(int d) {
    const SwingRow* row = row_at(std::span<const SwingRow>(swing_rows), d);
    return row ? row->angle : 0.0;
}

}  // namespace

void FishingGame::update_hooked_catch(const TickInput& in, Dice& dice) {
    shown.lifted_fish.reset();
    if (hooked != 1) return;
    if (g->hooked_species == none) {
        choose_species(dice);
        roll_catch_size(dice);
    }
    apply_hook_minimum();
    update_lifted_fish(in);
}

void FishingGame::choose_species(Dice& dice) {
    const std::span<const SpeciesDraw> draws = species_draws(fish_class, g->bait);
    const CatchConditions here{sinker_depth, g->water_depth, g->effective_time, g->hook};
    // When nothing in the table feeds here and now (a sprat above the bottom fifth, where every fish
    // that takes it lives on the bottom), the fish on the line is still one of the table's own: it
    // strayed from its usual depth, time or hook. A hooked fish never goes without a name.
    const bool any_fits = std::any_of(draws.begin(), draws.end(),
                                      [&](const SpeciesDraw& row) { return accepted(row.species, here); });
    auto takes = [&](SpeciesCode species) {
        return any_fits ? accepted(species, here) : ever_caught(species);
    };
    const auto first_taken =
        std::find_if(draws.begin(), draws.end(), [&](const SpeciesDraw& row) { return takes(row.species); });
    if (first_taken == draws.end()) return;  // no table for this class and bait

    for (int tries = 0; tries < max_species_draws; ++tries) {
        const SpeciesCode species =
            draws.size() == 1 ? draws.front().species : species_for_draw(draws, dice.random_upto(99));
        if (takes(species)) {
            g->hooked_species = species;
            return;
        }
    }
    g->hooked_species = first_taken->species;
}

void FishingGame::roll_catch_size(Dice& dice) {
    const std::span<const SizeRow> rule = size_rule(g->hooked_species, fish_class);
    if (rule.empty()) return;
    const SizeRow& row = rule.size() == 1 ? rule.front() : size_row_for_draw(rule, dice.random_upto(99));
    g->catch_size = row.least + dice.random_upto(row.greatest - row.least);
}

// Every frame: a bigger hook changed on while the fish is lifted out can only make it bigger.
void FishingGame::apply_hook_minimum() {
    g->catch_size = std::max(g->catch_size, hook_minimum_cm(g->hook));
}

void FishingGame::update_lifted_fish(const TickInput& in) {
    shown.lifted_fish.reset();
    const MouthPoint* mouth = find_mouth(g->hooked_species);
    if (!mouth) return;
    if (fight_state != 0 || !in.key_down(key::left_ctrl) || sinker_depth >= 0) return;

    if (swing_start_tick == -1) swing_start_tick = fight_ticks;
    const int d = fight_ticks - swing_start_tick;
    shown.lifted_fish = FrameShown::LiftedFish{swing_at(d), mouth->at};
    if (d >= swing_last_frame) swing_start_tick = -1;
}

}  // namespace kelvara
