#pragma once

// The two full screens of the catch records: the catch screen (FishingGame::draw_catch_screen) and
// the cooler view (FishingGame::draw_cooler_view), and the one logged catch the view draws per record.

#include "game/pictures.h"
#include "platform/kit.h"
#include "records/catch_log.h"

namespace kelvara {

// Draws one logged catch lying in the cooler: its picture's top-left corner on the record's anchor
// inside the box, 560 × size_cm / 55 pixels long, turned about that corner. A code without a
// picture draws nothing.
void draw_cooler_catch(Kit& kit, const GamePictures& pictures, const CatchRecord& record);

}  // namespace kelvara
