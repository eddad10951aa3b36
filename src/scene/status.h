#pragma once

// The depth readouts of the status display: a value shown with one decimal in three digit cells.

#include <array>

#include "game/pictures.h"
#include "platform/painter.h"

namespace kelvara {

// The cells a readout shows at its tens, units and tenths positions: a digit 0..9, the sign cell
// (10 for a value that is not negative, 11 for a negative one), or −1 for nothing.
struct ReadoutCells {
    int tens = -1, units = -1, tenths = -1;
    bool operator==(const ReadoutCells&) const = default;
};
constexpr int sign_cell = 10;
constexpr int negative_sign_cell = 11;

// The value is first taken to its nearest three significant digits, and the tenths cell shows the
// digit at the tenths place of that, anything after it dropped: 4.25 shows 4.2 and 9.996 shows
// 10.0. Only values from 10 to under 100 fill the tens; there the sign gives way, so a negative
// value shows like its absolute value. A value of 100 or more shows nothing at all.
ReadoutCells number_readout_cells(double v);

// Draws the readout of v on screen row y: tens at x = 100, units at 120, tenths at 155.
void draw_number_readout(Painter& painter, const std::array<ImageHandle, digit_cells>& digits, double v, int y);

}  // namespace kelvara
