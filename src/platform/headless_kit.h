#pragma once

// The real game with no window: frames are drawn into the back buffer exactly as in the window, and
// input, menu choices, dialog buttons and message-box answers are scripted by the caller. Used by
// render tests, whole-game scenarios and benchmarks.

#include "platform/canvas_kit.h"
#include "platform/scripted_kit.h"

namespace kelvara {

extern template class CanvasKit<ScriptedKit>;

class HeadlessKit : public CanvasKit<ScriptedKit> {
public:
    // As the scripted kit's: a game folder (the program taken to be <folder>/kelvara, the records
    // beside it) and a seed, or the folders and a seed.
    using CanvasKit::CanvasKit;
};

}  // namespace kelvara
