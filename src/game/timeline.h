#pragma once

// The rod's picture sequences (bite patterns, fight moves, the tired sway) are tables of frame
// ranges: each row shows one rod picture, turns the rod a little every frame it lasts, moves the
// line's lower end sideways, and may open or close the strike window.

#include <span>

#include "game/fishing_game.h"
#include "game/sequence_rows.h"

namespace kelvara {

enum class Window { keep, open, closed };

// A row's last frame for the quiet tail of a bite pattern, which lasts as many frames as the
// sequence's tail (possibly none).
constexpr int until_tail_ends = -1;

struct TimelineRow {
    int from, to;         // frames into the sequence, both ends included
    RodPicture picture;
    double turn = 0.0;    // added to rod_angle every frame of the row
    int dx = 0;           // the line's lower end, right of the tip
    Window window = Window::keep;
};

// The row holding frame r, or nullptr past the last row. A row ending with the tail lasts
// tail_frames frames from its first.
inline const TimelineRow* timeline_row(std::span<const TimelineRow> rows, int r, int tail_frames = 0) {
    return row_at(rows, r, [tail_frames](const TimelineRow& row) {
        return row.to == until_tail_ends ? row.from + tail_frames - 1 : row.to;
    });
}

// Whether each row starts on the frame after the one before it, the first on first_frame, so that a
// sequence has no gap and no frame shown twice. Checked at compile time on every table.
constexpr bool rows_follow_on(std::span<const TimelineRow> rows, int first_frame = 0) {
    int next = first_frame;
    for (const TimelineRow& row : rows) {
        if (row.from != next || (row.to < row.from && row.to != until_tail_ends)) return false;
        next = row.to + 1;
    }
    return true;
}

}  // namespace kelvara
