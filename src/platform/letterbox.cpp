#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace kelvara {

Letterbox Letterbox::fit(int window_width, int window_height) {
    Letterbox box;
    if (window_width <= 0 || window_height <= 0) return box;
    box.scale = std::min(static_cast<double>(window_width) / screen_width,
                         static_cast<double>(window_height) / screen_height);
    box.offset_x = (window_width - screen_width * box.scale) / 2.0;
    box.offset_y = (window_height - screen_height * box.scale) / 2.0;
    return box;
}

void Letterbox::to_screen(double window_x, double window_y, int& x, int& y) const {
    x = static_cast<int>(std::floor((window_x - offset_x) / scale));
    y = static_cast<int>(std::floor((window_y - offset_y) / scale));
}

double start_scale_for_desktop(int desktop_height) {
    const int e = desktop_height - 80;
    // A height the kit does not know (0), or one with no room even for the frame, scales nothing.
    if (e <= 0) return 1.0;
    return e < screen_height ? static_cast<double>(e) / screen_height : 1.0;
}

}  // namespace kelvara
