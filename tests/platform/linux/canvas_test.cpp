// The headless drawing's pictures on what only Linux has.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/pixel_canvas.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

TEST(Canvas, AFifoGivesNoHandleAndHoldsNothingStill) {
    testing::TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo.png").c_str(), 0644), 0);
    PixelCanvas canvas(800, 750);
    EXPECT_EQ(canvas.load_image(folder.file("fifo.png")), no_image);
}

}  // namespace
}  // namespace kelvara
