#pragma once

// The headless kit of the render tests: every frame it draws is drawn by Cairo too and compared, a
// difference beyond the tolerance failing the test that drew it.

#include <gtest/gtest.h>

#include "platform/headless_kit.h"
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
