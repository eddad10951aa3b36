#pragma once

// The fish book drawn: one page of it a frame, from what the journal tells (records/fish_book.h).

#include "game/pictures.h"
#include "platform/painter.h"
#include "records/fish_book.h"

namespace kelvara {

// Draws `page` of the book on the cleared back buffer: the cover (the species caught out of all, the
// catches of the 30 days up to `today`, a day_number), a fish's page, or the shell's and the junk's.
void draw_fish_book(Painter& painter, const GamePictures& pictures, const BookSummary& summary, int page,
                    int today);

}  // namespace kelvara
