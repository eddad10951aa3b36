// A tick with a pad plugged in allocates nothing: the pads are read into a buffer the kit keeps,
// and what PlayControls and PadNavigation remember of each pad is changed in place. A program of its
// own, since it counts every allocation of the process.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/linux/sdl_pads.h"
#include "support/linux/virtual_pad.h"
#include "support/recording_kit.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::VirtualPad;

// Allocations made by `ticks` ticks of input reading, after as many to settle in.
template <class Tick>
long allocations_over(int ticks, Tick tick) {
    for (int i = 0; i < ticks; ++i) tick(i);
    const long before = allocations.load();
    for (int i = 0; i < ticks; ++i) tick(i);
    return allocations.load() - before;
}

TEST(TickAllocation, ReadingATicksInputWithPadsAllocatesNothing) {
    RecordingKit kit;
    int tick = 0;
    // Two pads that move, press and let go, written into the kit's own buffer as a machine's reader
    // writes them: every path of the reading is taken.
    kit.set_pad_source([&](Pads& pads) {
        pads.resize(2);
        pads[0] = PadState{};
        pads[0].id = 1;
        pads[0].left_x = (tick % 7) / 7.0;
        pads[0].right_y = tick % 20 < 10 ? -0.9 : 0.0;
        pads[0].buttons = tick % 3 == 0 ? pad_button::a | pad_button::dpad_down : 0;
        pads[1] = PadState{};
        pads[1].id = 2;
        pads[1].right_trigger = (tick % 5) / 4.0;
        pads[1].buttons = tick % 11 == 0 ? pad_button::start : 0;
    });
    const long made = allocations_over(120, [&](int i) {
        tick = i;
        kit.read_tick_input();
    });
    EXPECT_EQ(made, 0);
}

TEST(TickAllocation, SdlPadsReadIntoAKeptBufferAllocateNothing) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    SdlPads pads;
    Pads read;
    const long made = allocations_over(60, [&](int i) {
        pad.button(SDL_CONTROLLER_BUTTON_A, i % 2 == 0);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, (i % 5) / 5.0);
        pads.read(read);
    });
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace kelvara
