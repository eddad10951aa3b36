#pragma once

// The gamepads of a Linux desktop through SDL's game controllers, which know the layout of most pads
// sold and map each onto the one the game reads. Read once a tick: pads plugged in meanwhile are
// opened, pads pulled out are closed and forgotten. A button pressed and let go between two ticks
// is read as held for one, and a flick of the right stick counts by how far it went, so no quick
// touch is lost. Without SDL's game controllers there are simply no pads. SDL types stay inside.

#include <memory>

#include "platform/pad.h"

namespace kelvara {

class SdlPads final : public PadReader {
public:
    SdlPads();
    ~SdlPads() override;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    void read(Pads& out) override;
    Pads read() {
        Pads out;
        read(out);
        return out;
    }
    // Every open pad that can rumble rumbles so.
    void rumble(const Rumble& rumble) override;
    bool started() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelvara
