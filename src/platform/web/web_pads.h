#pragma once

// The gamepads the browser knows (the Gamepad API), read as the standard mapping lays them out, and
// rumbled where the browser offers it (a pad's vibrationActuator).

#include <memory>

#include "platform/pad.h"

namespace kelvara {

std::unique_ptr<PadReader> make_web_pads();

}  // namespace kelvara
