#include "platform/web/web_pads.h"

#include <emscripten/emscripten.h>

#include <array>

namespace kelvara {
namespace {

// A pad as the page hands it over: its id, its buttons as the game's bits, and six axes.
struct PagePad {
    double id;
    double buttons;
    double axes[6];  // left x, left y, right x, right y, left trigger, right trigger
};
constexpr int max_pads = 8;

}  // namespace

EM_JS(int, page_read_pads, (double* into, int capacity), {
    const pads = Module.kelvaraPage.readPads(capacity);
    let at = into >> 3;
    for (const pad of pads) {
        HEAPF64[at++] = pad.id;
        HEAPF64[at++] = pad.buttons;
        for (const value of pad.axes) HEAPF64[at++] = value;
    }
    return pads.length;
});
EM_JS(void, page_rumble_pads, (double low, double high, int milliseconds), {
    Module.kelvaraPage.rumblePads(low, high, milliseconds);
});

namespace {

class WebPads final : public PadReader {
public:
    void read(Pads& out) override {
        out.clear();
        const int count = page_read_pads(&read_[0].id, max_pads);
        for (int i = 0; i < count && i < max_pads; ++i) {
            const PagePad& p = read_[static_cast<std::size_t>(i)];
            PadState pad;
            pad.id = static_cast<int>(p.id);
            pad.buttons = static_cast<unsigned>(p.buttons);
            pad.left_x = p.axes[0], pad.left_y = p.axes[1];
            pad.right_x = p.axes[2], pad.right_y = p.axes[3];
            pad.left_trigger = p.axes[4], pad.right_trigger = p.axes[5];
            out.push_back(pad);
        }
    }
    void rumble(const Rumble& rumble) override { page_rumble_pads(rumble.low, rumble.high, rumble.milliseconds); }

private:
    std::array<PagePad, max_pads> read_{};
};

}  // namespace

std::unique_ptr<PadReader> make_web_pads() { return std::make_unique<WebPads>(); }

}  // namespace kelvara
