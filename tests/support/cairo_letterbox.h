#pragma once

// The letterboxed window picture as Cairo draws it: the reference the frame scaler is checked and
// measured against.

#include <cairo.h>

namespace kelvara {

// Shows the back buffer in a window of width × height through cr with Cairo's own bilinear filter:
// scaled with the aspect kept, black around it. The window shows frames through FrameScaler, which
// gives the same picture far faster; this stays as the picture it is measured and checked against.
void paint_letterboxed(cairo_t* cr, cairo_surface_t* back_buffer, int width, int height);

}  // namespace kelvara
