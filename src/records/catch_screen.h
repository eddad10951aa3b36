#pragma once

// The two full screens of the catch records: the catch screen of the catch just landed, and the
// cooler view of every catch kept, with the one logged catch the view draws per record.

#include <vector>

#include "game/fishing_game.h"
#include "game/pictures.h"
#include "platform/painter.h"
#include "records/catch_log.h"

namespace kelvara {

// The catch just landed, lying across the wall, with its name, length and the tackle it took.
void draw_catch_screen(Painter& painter, const FishingGame& game);

// The cooler view follows the catch log while it is open: every frame reads the log afresh.
class CoolerView {
public:
    // Reads the log; one that cannot be read closes the view.
    void update(Kit& kit, GameGlobals& g);

    const std::vector<CatchRecord>& records() const { return records_; }
    const CoolerTally& tally() const { return tally_; }

    // Draws the cooler with every catch lying in it. The catches are drawn into a picture of their
    // own only when they change: a grown log adds its new catches on top, as the view always drew
    // them; any other change draws the cooler afresh. What the player sees is the same as drawing
    // every catch every frame, which a full cooler could not do within a frame.
    void draw_catches(Painter& painter, const GamePictures& pictures) const;

private:
    std::vector<CatchRecord> records_;
    CoolerTally tally_;
    // What is already drawn, kept by the drawing (it changes nothing the player could tell).
    mutable ImageHandle picture_ = no_image;
    mutable bool drawn_once_ = false;            // the cooler itself is in the picture
    mutable std::vector<CatchRecord> drawn_;     // the records in it, in the order drawn
};

// The cooler view: the catches, the count of each species, the biggest catch.
void draw_cooler_view(Painter& painter, const GamePictures& pictures, const CoolerView& view);

// Draws one logged catch lying in the cooler: its picture's top-left corner on the record's anchor
// inside the box, 560 × size_cm / 55 pixels long, turned about that corner. A code without a
// picture draws nothing.
void draw_cooler_catch(Painter& painter, const GamePictures& pictures, const CatchRecord& record);

}  // namespace kelvara
