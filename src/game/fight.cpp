// The fight: from the hook set until the fish is landed or lost, the fish's moves bend the rod, and
// every frame the loss rules judge the rod's tilt and the grip. Held at the surface the fish tires;
// lifted out with left Ctrl, its weight drags the rod down band by band.

#include <algorithm>
#include <array>
#include <cmath>

#include "game/tackle_loss.h"
#include "game/fishing_game.h"
#include "game/timeline.h"

namespace kelvara {
namespace {

// Which value a finished move hands on: k = random_upto(n) with 0 read as 1, f = random_upto(1),
// or nothing for the classes whose fights follow a fixed course.
enum class Successor { none, k, f };
// How a move's `next` is made from the successor draw.
enum class Next { k, f_plus, fixed };

struct MoveCall {
    Move move;
    Next next;
    int value = 0;               // f + value, or the fixed next move
    RodPicture hold_picture = 0;
};

struct FishClass {
    int tires_after;     // fight_ticks beyond which a fish held at the surface tires
    Successor successor;
    int k_bound;
    int escape_bound;    // a chance escape every frame: 1 in escape_bound + 1
    int leader_bound;    // a chance escape breaks the leader 1 in leader_bound + 1; −1 never
    std::array<MoveCall, 8> moves;
};

constexpr MoveCall k(Move m) { return {m, Next::k}; }
constexpr MoveCall to(Move m, int next) { return {m, Next::fixed, next}; }
constexpr MoveCall f_plus(Move m, int add) { return {m, Next::f_plus, add}; }
constexpr MoveCall hold_picture(RodPicture p, Next next, int value) { return {Move::hold, next, value, p}; }

using enum Move;
// clang-format off
constexpr auto fish_classes = std::to_array<FishClass>({
    {},  // no fish hooked
    // 1: wanders over every move
    {.tires_after = 2400, .successor = Successor::k,    .k_bound = 8, .escape_bound = 10800,
     .leader_bound =  3, .moves = {k(quick_pull), k(head_shake), k(deep_dive), k(steady_pull), k(long_run),
                                   k(run_and_turn), k(swing_back), k(double_pull)}},
    // 2: pulls and shakes, tires soon
    {.tires_after =  300, .successor = Successor::k,    .k_bound = 2, .escape_bound = 21600,
     .leader_bound = -1, .moves = {k(quick_pull), k(head_shake)}},
    // 3
    {.tires_after =  600, .successor = Successor::k,    .k_bound = 4, .escape_bound = 18000,
     .leader_bound = -1, .moves = {k(quick_pull), k(head_shake), k(steady_pull), k(double_pull)}},
    // 4
    {.tires_after = 1200, .successor = Successor::k,    .k_bound = 5, .escape_bound = 14400,
     .leader_bound =  6, .moves = {k(quick_pull), k(deep_dive), k(steady_pull), k(long_run), k(double_pull)}},
    // 5
    {.tires_after = 1800, .successor = Successor::k,    .k_bound = 4, .escape_bound = 14400,
     .leader_bound =  5, .moves = {k(quick_pull), k(deep_dive), k(long_run), k(swing_back)}},
    // 6: short holds and sudden dives
    {.tires_after =  300, .successor = Successor::f,    .k_bound = 0, .escape_bound = 21600,
     .leader_bound = -1, .moves = {to(quick_pull, 2), to(long_run, 3), hold_picture(3, Next::f_plus, 3),
                                   f_plus(sudden_dive, 3)}},
    // 7: endless side runs
    {.tires_after = 1800, .successor = Successor::none, .k_bound = 0, .escape_bound = 10800,
     .leader_bound =  4, .moves = {to(quick_pull, 2), to(long_run, 3), hold_picture(6, Next::fixed, 4),
                                   to(side_run, 4)}},
    // 8: endless hard pulls, the last to tire
    {.tires_after = 3000, .successor = Successor::none, .k_bound = 0, .escape_bound = 10800,
     .leader_bound =  1, .moves = {to(quick_pull, 2), to(hard_pull, 2)}},
    // 9: hard pulls, holds and dives
    {.tires_after =  900, .successor = Successor::f,    .k_bound = 0, .escape_bound = 18000,
     .leader_bound =  1, .moves = {to(quick_pull, 2), to(hard_pull, 3), to(hard_pull, 4),
                                   f_plus(hard_pull, 4), to(long_run, 6), hold_picture(3, Next::f_plus, 6),
                                   f_plus(sudden_dive, 6)}},
});
// clang-format on
static_assert(fish_classes.size() == fish_class_count + 1, "one entry per fish class, indexed by it");

// The fish's weight while it is lifted: the lower the rod already is, the harder it drags it down.
// clang-format off
constexpr TimelineRow band_1[] = {
    // frames pic    turn    dx
    {  0, 119,  3,   -0.5,    0},
};
constexpr TimelineRow band_2[] = {
    // frames pic    turn    dx
    {  0, 119,  5,   -0.4,    0},
};
constexpr TimelineRow band_3[] = {
    // frames pic    turn    dx
    {  0, 119,  7,   -0.3,    0},
};
constexpr TimelineRow band_4[] = {
    // frames pic    turn    dx
    {  0, 119, 10,   -0.2,    0},
};
constexpr TimelineRow band_5[] = {
    // frames pic    turn    dx
    {  0, 119, 12,   -0.2,    0},
};
constexpr TimelineRow band_6[] = {
    // frames pic    turn    dx
    {  0,   2, 13,  -0.05,    0},
    {  3,   5, 14,   -0.1,    0},
    {  6, 119, 15,   -0.2,    0},
};
constexpr TimelineRow band_7[] = {
    // frames pic    turn    dx
    {  0, 119, 15,   -0.2,    0},
};
constexpr TimelineRow band_8[] = {
    // frames pic    turn    dx
    {  0,   2,  7,  -0.05,    0},
    {  3,   5,  8,  -0.05,    0},
    {  6,   8,  9,  -0.05,    0},
    {  9,  11, 10,  -0.05,    0},
    { 12,  14, 11,  -0.05,    0},
    { 15,  17, 12,  -0.05,    0},
    { 18,  20, 13,  -0.05,    0},
    { 21,  23, 14,  -0.05,    0},
    { 24, 119, 15,   -0.2,    0},
};
constexpr TimelineRow band_9[] = {
    // frames pic    turn    dx
    {  0,   8,  5,  -0.15,    0},
    {  9,  14,  6,   -0.1,    0},
    { 15,  17,  7,  -0.05,    0},
    { 18,  20,  8,  -0.05,    0},
    { 21,  23,  9,  -0.05,    0},
    { 24,  26, 10,  -0.05,    0},
    { 27,  29, 11,  -0.05,    0},
    { 30,  32, 12,  -0.05,    0},
    { 33,  35, 13,  -0.05,    0},
    { 36,  38, 14,  -0.05,    0},
    { 39, 119, 15,   -0.2,    0},
};
// clang-format on
constexpr auto lift_bands = std::to_array<std::span<const TimelineRow>>({
    {},  // no band
    band_1,
    band_2,
    band_3,
    band_4,
    band_5,
    band_6,
    band_7,
    band_8,
    band_9,
});
constexpr int band_frames = 120;
constexpr std::size_t lift_band_count = 9;  // 1..9, as lift_band_for gives them
// Each band fills its frames exactly.
constexpr bool every_band_fills_its_frames() {
    for (std::size_t band = 1; band < lift_bands.size(); ++band)
        if (!rows_follow_on(lift_bands[band]) || lift_bands[band].back().to != band_frames - 1) return false;
    return true;
}
static_assert(lift_bands.size() == lift_band_count + 1 && every_band_fills_its_frames());

// Band 1 below −6, band 2 from −6, …, band 8 from 0, band 9 from 1 up.
int lift_band_for(double rod_angle) {
    if (rod_angle < -6) return 1;
    if (rod_angle >= 1) return 9;
    return static_cast<int>(std::floor(rod_angle)) + 8;
}

}  // namespace

RodPicture FishingGame::fight_step(const TickInput& in, Dice& dice) {
    const FishClass& fish = fish_classes[static_cast<std::size_t>(std::clamp(fish_class, 1, 9))];

    if (sinker_depth == 0.0 && fight_ticks > fish.tires_after) fight_state = 0;

    RodPicture p = 0;
    if (fight_state == 1) {
        int successor = 0;
        if (fish.successor == Successor::k) successor = std::max(dice.random_upto(fish.k_bound), 1);
        if (fish.successor == Successor::f) successor = dice.random_upto(1);
        const MoveCall& call = fish.moves[static_cast<std::size_t>(std::clamp(fight_move, 1, 8) - 1)];
        const int next = call.next == Next::k        ? successor
                         : call.next == Next::f_plus ? successor + call.value
                                                     : call.value;
        p = run_move(dice, call.move, next, call.hold_picture);
    } else {
        p = tired_sway(dice);
    }

    // The loss rules, first match only: the line gone slack, broken by a rod raised too high, the
    // grip pushed to the bottom of its box, or the fish simply slipping off.
    enum class Loss { kept, slack, raised, grip, chance };
    Loss loss = Loss::kept;
    double angle_after = 0;
    if (rod_angle < -6.0) {
        loss = Loss::slack, angle_after = -3.0;
    } else if (rod_angle > 3.0 && !in.key_down(key::left_ctrl)) {
        loss = Loss::raised, angle_after = 4.0;
    } else if (rod_y == rod_y_max) {
        loss = Loss::grip, angle_after = -3.0;
    } else if (dice.random_upto(fish.escape_bound) == 0) {
        loss = Loss::chance, angle_after = 3.0;
    }
    if (loss == Loss::kept) return p;

    rod_angle = angle_after;
    rod_y = 325;
    hooked = 0;
    fish_class = 0;
    fight_ticks = 0;
    move_start_tick = -1;
    fight_state = -1;
    swing_start_tick = -1;
    unhooked_anim = 1;
    g->hooked_species = none;
    g->catch_size = 0;
    if (g->batelost_flag == 1) {
        lose_bait(*g);
        const bool breaks = loss == Loss::chance
                                ? fish.leader_bound >= 0 && dice.random_upto(fish.leader_bound) == 0
                                : dice.random_upto(4) == 0;
        if (breaks) break_leader(*g);
    }
    return straight_rod();
}

RodPicture FishingGame::lift_out() {
    const int band = lift_band_for(rod_angle);
    if (band != lift_band) lift_band_start = fight_ticks;
    lift_band = band;
    const auto rows = lift_bands[static_cast<std::size_t>(band)];
    if (lift_band_start != -1 && fight_ticks >= lift_band_start && fight_ticks < lift_band_start + band_frames) {
        const TimelineRow* row = timeline_row(rows, fight_ticks - lift_band_start);
        rod_angle += row->turn;
        ++fight_ticks;
        return row->picture;
    }
    // The band's frames are used up: the rod rests here until it leaves the band.
    lift_band_start = -1;
    return rows.back().picture;
}

}  // namespace kelvara
