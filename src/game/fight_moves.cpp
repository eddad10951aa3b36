// The fight moves and the tired fish's sway, as tables played frame by frame from the frame the
// move started. Every row that shows a picture advances the fight's clock; the last frame of a move
// hands on to the next move and does not.

#include <array>
#include <span>

#include "game/fishing_game.h"
#include "game/timeline.h"

namespace kelvara {
namespace {

struct MoveTable {
    Move move;
    std::span<const TimelineRow> rows;
    RodPicture end_picture;  // shown on the move's last frame
    int end_dx;              // the line's end then; straight except after a hard pull
};

// Each row shows its rod picture from frame to frame, both included, turning the rod a little every
// frame and setting the line's lower end dx right of the tip.
// clang-format off
constexpr TimelineRow quick_pull[] = {
    // frames pic    turn    dx
    {  0,   2,  5,      0,    0},
    {  3,   5,  6,      0,    0},
    {  6,   8,  7,      0,    0},
    {  9,  11,  8,      0,    0},
    { 12,  14,  9,   -0.1,   10},
    { 15,  17, 10,   -0.1,   10},
    { 18,  20, 11,   -0.1,   10},
    { 21,  23, 12,   -0.1,   20},
    { 24,  29, 13,      0,   30},
    { 30,  35, 10,   +0.2,    0},
};
constexpr TimelineRow deep_dive[] = {
    // frames pic    turn    dx
    {  0,   5,  6,      0,    0},
    {  6,  11,  7,      0,    0},
    { 12,  17,  8,   -0.1,    0},
    { 18,  23,  9,   -0.1,   10},
    { 24,  29, 10,   -0.1,   10},
    { 30,  35, 11,   -0.1,   10},
    { 36,  41, 12,   -0.1,   20},
    { 42,  47, 13,   -0.1,   20},
    { 48,  53, 14,   -0.2,   20},
    { 54,  59, 15,   -0.3,   30},
    { 60,  77, 12,  +0.25,   10},
};
constexpr TimelineRow steady_pull[] = {
    // frames pic    turn    dx
    {  0,   2,  5,      0,    0},
    {  3,   5,  6,      0,    0},
    {  6,   8,  7,      0,    0},
    {  9,  11,  8,      0,    0},
    { 12,  14,  9,      0,   10},
    { 15,  17, 10,      0,   10},
    { 18,  20, 11,      0,   10},
    { 21,  23, 12,      0,   10},
    { 24,  41, 13,      0,   10},
    { 42,  47, 10,      0,    0},
};
constexpr TimelineRow long_run[] = {
    // frames pic    turn    dx
    {  0,   5,  6,      0,    0},
    {  6,  11,  7,      0,    0},
    { 12,  17,  8,      0,    0},
    { 18,  23,  9,      0,   10},
    { 24,  29, 10,   -0.1,   10},
    { 30,  35, 11,   -0.1,   10},
    { 36,  41, 12,   -0.1,   20},
    { 42,  47, 13,   -0.1,   30},
    { 48,  53, 14,   -0.2,   40},
    { 54,  59, 15,   -0.3,   50},
    { 60,  89, 13,  +0.02,   40},
    { 90, 119, 12,  +0.02,   30},
    {120, 149, 11,  +0.02,   20},
    {150, 179, 10,  +0.02,   10},
};
constexpr TimelineRow run_and_turn[] = {
    // frames pic    turn    dx
    {  0,   5,  6,      0,    0},
    {  6,  11,  7,      0,    0},
    { 12,  17,  8,      0,    0},
    { 18,  23,  9,      0,   10},
    { 24,  29, 10,   -0.1,   10},
    { 30,  35, 11,   -0.1,   10},
    { 36,  41, 12,   -0.1,   20},
    { 42,  47, 13,   -0.1,   30},
    { 48,  53, 14,   -0.2,   40},
    { 54,  59, 15,   -0.3,   50},
    { 60,  89, 13,  +0.03,   40},
    { 90,  95, 12,      0,   30},
    { 96, 101, 11,      0,   20},
    {102, 104, 10,      0,   10},
};
constexpr TimelineRow swing_back[] = {
    // frames pic    turn    dx
    {  0,   5,  6,      0,    0},
    {  6,  11,  7,      0,    0},
    { 12,  17,  8,      0,    0},
    { 18,  23,  9,      0,   10},
    { 24,  29, 10,   -0.1,   10},
    { 30,  35, 11,   -0.1,   10},
    { 36,  41, 12,   -0.1,   20},
    { 42,  47, 13,   -0.1,   30},
    { 48,  53, 14,   -0.2,   40},
    { 54,  59, 15,   -0.3,   50},
    { 60,  89, 14,  +0.03,   50},
    { 90,  95, 13,      0,   40},
    { 96, 101, 12,      0,   30},
    {102, 107, 11,      0,   20},
    {108, 113, 10,      0,    0},
    {114, 119,  9,      0,  -20},
    {120, 125,  8,      0,  -30},
    {126, 131,  7,      0,  -40},
    {132, 137,  6,      0,  -50},
    {138, 143,  5,      0,  -60},
};
constexpr TimelineRow double_pull[] = {
    // frames pic    turn    dx
    {  0,   2,  5,      0,    0},
    {  3,   5,  6,      0,    0},
    {  6,   8,  7,      0,    0},
    {  9,  11,  8,      0,    0},
    { 12,  14,  9,   -0.1,   10},
    { 15,  17, 10,   -0.1,   10},
    { 18,  23,  9,      0,   10},
    { 24,  26, 10,      0,   10},
    { 27,  29, 11,   -0.1,   10},
    { 30,  32, 12,   -0.1,   20},
    { 33,  35, 13,   -0.1,   30},
    { 36,  38, 14,   -0.1,   30},
    { 39,  56, 10,   +0.1,    0},
};
constexpr TimelineRow sudden_dive[] = {
    // frames pic    turn    dx
    {  0,  17,  5,      0,    0},
    { 18,  23,  6,      0,    0},
    { 24,  26,  5,      0,    0},
    { 27,  29,  6,      0,    0},
    { 30,  32,  7,   -0.3,    0},
    { 33,  38,  8,      0,    0},
    { 39,  68,  7,  +0.01,    0},
    { 69,  98,  6,  +0.01,    0},
    { 99, 128,  5,  +0.01,    0},
};
constexpr TimelineRow side_run[] = {
    // frames pic    turn    dx
    {  0,   5,  6,      0,    0},
    {  6,  11,  7,      0,    0},
    { 12,  17,  8,      0,    0},
    { 18,  23,  9,      0,   10},
    { 24,  29, 10,   -0.1,   10},
    { 30,  35, 11,   -0.1,   10},
    { 36,  41, 12,   -0.1,   20},
    { 42,  47, 13,   -0.1,   30},
    { 48,  53, 14,   -0.1,   40},
    { 54,  59, 15,   -0.1,   50},
    { 60,  65, 14,      0,   30},
    { 66,  77, 13,  +0.03,   20},
    { 78,  95, 12,  +0.02,   10},
    { 96, 113, 11, +0.015,    0},
    {114, 131, 10,  +0.01,  -10},
    {132, 149,  9,  +0.01,  -20},
    {150, 167,  8,  +0.01,  -30},
    {168, 185,  7,  +0.01,  -60},
    {186, 203,  6,  +0.01,  -90},
    {204, 221,  5,  +0.01, -120},
    {222, 239,  4, +0.005, -150},
    {240, 257,  3, +0.005, -180},
    {258, 275,  3,      0, -210},
    {276, 335,  3,      0, -250},
    {336, 353,  3,      0, -210},
    {354, 371,  3,      0, -180},
    {372, 389,  3,      0, -150},
    {390, 407,  3,      0, -120},
    {408, 425,  3,      0,  -90},
    {426, 437,  4,      0,  -60},
    {438, 443,  5,      0,  -30},
};
constexpr TimelineRow hard_pull[] = {
    // frames pic    turn    dx
    {  0,   5, 10,   -0.1,   10},
    {  6,  11, 11,   -0.1,   10},
    { 12,  17, 12,   -0.1,   20},
    { 18,  23, 13,   -0.1,   20},
    { 24,  29, 14,  -0.15,   20},
    { 30,  35, 15,   -0.2,   30},
    { 36,  41, 14,  +0.05,   20},
};

// Indexed by Move; the head shake and the hold are played by their own rules. A hard pull ends still
// bent, the line drawn aside.
constexpr auto move_tables = std::to_array<MoveTable>({
    // move              rows          last frame: picture, dx
    {Move::quick_pull,   quick_pull,   10,  0},
    {Move::head_shake,   {},           10,  0},
    {Move::deep_dive,    deep_dive,    10,  0},
    {Move::steady_pull,  steady_pull,  10,  0},
    {Move::long_run,     long_run,     10,  0},
    {Move::run_and_turn, run_and_turn, 10,  0},
    {Move::swing_back,   swing_back,    5,  0},
    {Move::double_pull,  double_pull,  10,  0},
    {Move::sudden_dive,  sudden_dive,   5,  0},
    {Move::side_run,     side_run,      5,  0},
    {Move::hard_pull,    hard_pull,    13, 10},
    {Move::hold,         {},            0,  0},
});
constexpr bool moves_in_order_and_whole() {
    for (std::size_t i = 0; i < move_tables.size(); ++i)
        if (move_tables[i].move != static_cast<Move>(i) || !rows_follow_on(move_tables[i].rows)) return false;
    return true;
}
static_assert(move_tables.size() == move_count && moves_in_order_and_whole());

// One shake of the head: three pictures, then the next shake.
constexpr TimelineRow shake[] = {
    // frames pic    turn    dx
    {  0,   2, 11,      0,    0},
    {  3,   5, 12,      0,    0},
    {  6,   8,  9,      0,    0},
};
constexpr int shake_frames = 9;
static_assert(rows_follow_on(shake) && shake[std::size(shake) - 1].to == shake_frames - 1);

// The tired fish sways, then shivers repeat_limit + 1 times, then sways again.
constexpr TimelineRow sway[] = {
    // frames pic    turn    dx
    {  0,  11,  9,      0,    0},
    { 12,  17,  8,   +0.1,   -5},
    { 18,  20,  7,   +0.1,  -10},
    { 21,  23,  6,      0,  -15},
    { 24,  35,  5,      0,  -20},
    { 36,  41,  6,      0,  -15},
    { 42,  47,  7,      0,  -10},
    { 48,  53,  8,   -0.1,   -5},
    { 54,  59,  9,  -0.05,    0},
    { 60,  71, 10,      0,    5},
};
constexpr int sway_frames = 72;
static_assert(rows_follow_on(sway) && sway[std::size(sway) - 1].to == sway_frames - 1);
constexpr TimelineRow shiver[] = {
    // frames pic    turn    dx
    { 72,  74, 11,      0,    0},
    { 75,  77, 12,   -0.1,    0},
    { 78,  80, 11,   +0.1,    0},
    { 81,  83, 10,      0,    0},
    { 84,  86, 11,      0,    0},
    { 87,  89, 12,   -0.1,    0},
    { 90,  92, 13,   -0.1,    0},
    { 93,  95, 12,   +0.1,    0},
    { 96,  98, 11,   +0.1,    0},
    { 99, 101, 11,      0,    0},
    {102, 104, 10,      0,    0},
};
constexpr int shiver_frames = 33;
// A shiver follows the sway on the frames after it.
static_assert(rows_follow_on(shiver, sway_frames) &&
              shiver[std::size(shiver) - 1].to == sway_frames + shiver_frames - 1);
// clang-format on

}  // namespace

RodPicture FishingGame::run_move(Dice& dice, Move move, int next, RodPicture hold_picture) {
    if (move_start_tick == -1) move_start_tick = fight_ticks;
    const int r = fight_ticks - move_start_tick;
    auto end_move = [&](RodPicture p, int dx) {
        line_from(p, dx);
        fight_move = next;
        move_start_tick = -1;
        return p;
    };

    if (move == Move::hold) {
        if (r >= hold_frames) return end_move(hold_picture, 0);
        line_from(hold_picture);
        ++fight_ticks;
        return hold_picture;
    }
    if (move == Move::head_shake) {
        if (repeat_count > repeat_limit) {
            repeat_count = 0;
            repeat_limit = dice.random_upto(10);
            return end_move(10, 0);
        }
        if (const TimelineRow* row = timeline_row(shake, r)) {
            line_from(row->picture);
            ++fight_ticks;
            return row->picture;
        }
        move_start_tick += shake_frames;  // the next frame shakes again
        ++repeat_count;
        line_from(10);
        return 10;
    }

    const MoveTable& table = move_tables[static_cast<std::size_t>(move)];
    if (const TimelineRow* row = timeline_row(table.rows, r)) {
        rod_angle += row->turn;
        line_from(row->picture, row->dx);
        ++fight_ticks;
        return row->picture;
    }
    return end_move(table.end_picture, table.end_dx);
}

RodPicture FishingGame::tired_sway(Dice& dice) {
    if (move_start_tick == -1) move_start_tick = fight_ticks;
    const int r = fight_ticks - move_start_tick;
    if (r < sway_frames) {
        const TimelineRow* row = timeline_row(sway, r);
        rod_angle += row->turn;
        line_from(row->picture, row->dx);
        ++fight_ticks;
        return row->picture;
    }
    if (repeat_count > repeat_limit) {
        // Shivered enough: the next frame sways again.
        repeat_count = 0;
        repeat_limit = dice.random_upto(4);
        move_start_tick = -1;
        line_from(10);
        return 10;
    }
    if (const TimelineRow* row = timeline_row(shiver, r)) {
        rod_angle += row->turn;
        line_from(row->picture);
        ++fight_ticks;
        return row->picture;
    }
    move_start_tick += shiver_frames;  // shiver again
    ++repeat_count;
    line_from(10);
    return 10;
}

}  // namespace kelvara
