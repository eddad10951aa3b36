#pragma once

// The logical 800 × 750 screen shown in a window of any size: scaled by the largest factor that fits,
// with the aspect kept and the rest of the window left black, centred.

#include "platform/screen.h"

namespace kelvara {

struct Letterbox {
    double scale = 1.0;
    double offset_x = 0.0;  // window pixels left of the picture
    double offset_y = 0.0;  // window pixels above the picture

    static Letterbox fit(int window_width, int window_height);

    // A window point in logical screen coordinates (not clamped: outside the picture gives
    // coordinates outside 0..799 × 0..749, as a pointer left of a window does).
    void to_screen(double window_x, double window_y, int& x, int& y) const;
};

// The window's content size for the start-up scale rule: the work area height h less 80 pixels for
// the frame and the menu bar; when that is less than the screen's 750 rows, everything is scaled by
// (h − 80) / 750, otherwise not at all. An unknown height (0), or one with no room left, scales nothing.
double start_scale_for_desktop(int desktop_height);

}  // namespace kelvara
