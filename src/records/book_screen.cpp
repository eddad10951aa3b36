#include "records/book_screen.h"

namespace kelvara {

void draw_fish_book(Painter& painter, const GamePictures& pictures, const BookSummary& summary, int page,
                    int today) {
    (void)summary;
    (void)page;
    (void)today;
    painter.draw_image(0, 0, pictures.img_concrete_back, 0);
}

}  // namespace kelvara
