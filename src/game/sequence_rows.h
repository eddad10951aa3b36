#pragma once

// The picture sequences of the scene (splashes, the leap, the status blinks) are tables of tick ranges
// counted from the sequence's first tick, like the rod's timelines; each table brings its own row
// type, and this finds the row that holds a tick.

#include <span>

namespace kelvara {

// A wave cell of img_wave, or a row that shows none while its ticks still count.
constexpr int no_wave = -1;

// A row that shows one cell of a picture set for its ticks.
struct CellRow {
    int from, to;  // ticks into the sequence, both ends included
    int cell;
};

// The row holding tick t, or nullptr past the last row (the sequence has ended). A row's last tick is
// last_tick(row), for the tables whose rows may end with something counted at run time.
template <typename Row, typename LastTick>
const Row* row_at(std::span<const Row> rows, int t, LastTick last_tick) {
    for (const Row& row : rows)
        if (t >= row.from && t <= last_tick(row)) return &row;
    return nullptr;
}

template <typename Row>
const Row* row_at(std::span<const Row> rows, int t) {
    return row_at(rows, t, [](const Row& row) { return row.to; });
}

}  // namespace kelvara
