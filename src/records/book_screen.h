#pragma once

// The fish book drawn: one page of it a frame, from what the journal tells (records/fish_book.h).
// Each page is a spread of the open book: the cover, a fish's pages (its picture and its lengths on
// the left, what the journal tells of it on the right, or how to catch it while it is not caught
// yet), and the last pages, of the shell and the junk.

#include <string>
#include <string_view>

#include "game/pictures.h"
#include "platform/local_time.h"
#include "platform/painter.h"
#include "records/fish_book.h"

namespace kelvara {

// Draws `page` of the book on the cleared back buffer: the cover (the species caught out of all, the
// catches of the 30 days up to `today`, a day_number), a fish's page, or the shell's and the junk's.
// The page turning arrows are left out where the book cannot turn further. A page that is no page of
// the book draws the book open on no page.
void draw_fish_book(Painter& painter, const GamePictures& pictures, const BookSummary& summary, int page,
                    int today);

// --- what the pages are drawn with ---

// The cover charts the fish and shells kept on each of this many days, the last of them today.
constexpr int book_chart_days = 30;
// The bars of the charts; nothing else on the pages is drawn in it.
constexpr Colour book_bar_colour = rgb(70, 110, 150);

// The calendar date of a day_number: its inverse.
struct CalendarDate {
    int year, month, day;
    bool operator==(const CalendarDate&) const = default;
};
CalendarDate calendar_date(int day_number);

// A moment as the book writes it: "2027/01/05 13:04".
std::string book_date_text(const LocalDateTime& t);

// How wide a line of text is drawn at `size`, in pixels. The game's faces are fixed-pitch: a
// character of ASCII or a half-width kana is half the size wide (a whole pixel more at an odd size),
// every other character the whole size. The painter cannot measure text, so this is what the pages
// centre, align and wrap by.
int text_width(std::string_view text, int size);

}  // namespace kelvara
