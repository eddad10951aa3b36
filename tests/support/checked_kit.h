#pragma once

// The headless kit of the render tests: every frame it draws is drawn by Cairo too and compared, a
// difference beyond the tolerance failing the test that drew it. Windows and the browser have no
// Cairo: there the frames the game's painter draws answer to each test's own checks alone.

#include <gtest/gtest.h>

#include "platform/headless_kit.h"

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

namespace kelvara::testing {

class CheckedKit : public HeadlessKit {
  public:
    using HeadlessKit::HeadlessKit;
    // Nothing to compare the frame with.
    void check_frame() {}
};

}  // namespace kelvara::testing

#else

#include "support/checked_drawing.h"

namespace kelvara::testing {

class CheckedKit : public CheckedDrawing<HeadlessKit> {
  public:
    template <class... Args>
    explicit CheckedKit(Args&&... args) : CheckedDrawing<HeadlessKit>(std::forward<Args>(args)...) {
        compare_with_cairo([](const std::string& what) { ADD_FAILURE() << what; });
    }
};

}  // namespace kelvara::testing

#endif
