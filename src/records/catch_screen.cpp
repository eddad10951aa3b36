/*
 * Draws the two full screens of the catch records: the catch just landed, and the cooler with
 * everything kept in it. CoolerView::update reads the log into the records and the tally, and
 * draw_cooler_view then paints from those, so an update has to come before the drawing that should
 * show it. Drawing keeps an off-screen picture of the cooler between frames and compares records
 * to decide how much of it to paint again. Both screens find a catch's picture through its species
 * code and scale it from its length in cm.
 */
#include "records/catch_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/catalogue.h"
#include "game/fishing_game.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "records/fish_book.h"
#include "records/screen_text.h"

namespace kelvara {
namespace {

constexpr Colour white = rgb(255, 255, 255);

// Catch screen.
constexpr Font catch_name_font{mincho, 32, 9};
// The face's Latin letters are half a size wide each: at 28 the longest English name ends short of
// the length, as the longest Japanese name does at 32.
constexpr Font catch_name_font_latin{mincho, 28, 9};
constexpr Font catch_length_font{gothic, 32, 6};
constexpr Font tackle_font{gothic, 20, 3};
// Cooler view.
constexpr Font heading_font{gothic, 25, 9};
constexpr Font biggest_font{mincho, 25, 9};
constexpr Font count_font{mincho, 20, 9};

// The catch screen shows a catch of this many cm, or longer, across the whole screen.
constexpr int catch_screen_full_cm = 50;
constexpr int catch_screen_full_length = 750;
// The cooler's count lines: nine to a column, 20 pixels apart.
constexpr int count_lines_per_column = 9;
constexpr int count_line_step = 20;
constexpr int count_first_y = 450;
constexpr int count_column_x[] = {50, 250};

void show_text(Painter& painter, const Font& font, int x, int y, std::string_view text) {
    set_font(painter, font);
    painter.draw_text(x, y, white, text);
}

std::string filled_number(std::string_view format, int value) { return filled(format, {std::to_string(value)}); }

// The picture a species is drawn with; none for a code that is not a species with a picture.
ImageHandle species_picture(const GamePictures& pictures, SpeciesCode species) {
    // The catalogue row holds a pointer to a member of GamePictures, so the handle is looked up in
    // the set passed in. Both an unknown code and a row without a picture give no_image.
    const SpeciesRow* row = find_species(species);
    return row && row->picture ? pictures.*row->picture : no_image;
}

// Returns 0 when the size cannot be read. Callers divide by this height to get a scale, so they
// must skip the drawing when it is not positive.
int picture_height(Painter& painter, ImageHandle picture) {
    int width = 0, height = 0;
    return painter.image_size(picture, width, height) == 0 ? height : 0;
}

}  // namespace

void CoolerView::draw_catches(Painter& painter, const GamePictures& pictures) const {
    // Made on the first draw. If that fails, the handle stays no_image: the whole cooler is
    // painted straight onto the current target and the next draw tries again.
    if (picture_ == no_image) picture_ = painter.make_screen(screen_width, screen_height);
    // True when the records already painted are an unchanged beginning of the new list. The size
    // test must come before std::equal, which would otherwise read past the end of a shorter
    // records_. drawn_once_ is needed because an empty drawn_ matches any list, even before the
    // cooler itself has been painted.
    const bool grown = picture_ != no_image && drawn_once_ && records_.size() >= drawn_.size() &&
                       std::equal(drawn_.begin(), drawn_.end(), records_.begin());
    if (picture_ != no_image) painter.set_draw_target(picture_);
    if (!grown) {
        painter.draw_image(0, 0, pictures.img_concrete_back, 0);
        painter.draw_image(0, 0, pictures.img_cooler, 1);
        // Emptying the list makes the loop below start from record 0 and paint every catch over
        // the fresh cooler.
        drawn_.clear();
    }
    for (std::size_t i = drawn_.size(); i < records_.size(); ++i) draw_cooler_catch(painter, pictures, records_[i]);
    if (picture_ != no_image) {
        // The target must go back to the back buffer before the copy, or this and all later
        // drawing would land in the kept picture.
        painter.set_draw_target(back_buffer);
        painter.draw_image(0, 0, picture_, 0);
        if (grown)
            drawn_.insert(drawn_.end(), records_.begin() + static_cast<std::ptrdiff_t>(drawn_.size()), records_.end());
        else
            drawn_ = records_;
        drawn_once_ = true;
    }
}

void draw_cooler_catch(Painter& painter, const GamePictures& pictures, const CatchRecord& record) {
    const ImageHandle picture = species_picture(pictures, record.species);
    const int h = picture_height(painter, picture);
    if (h <= 0) return;
    // Widened before multiplying, so a huge size in the log cannot overflow int. A 22 cm catch
    // gives 560 × 22 / 55 = 224 pixels; dividing that by the picture's height gives the scale.
    const long long len = static_cast<long long>(cooler_box_width) * record.size_cm / 55;
    painter.draw_image_rotated(static_cast<double>(record.box_x) + cooler_box_x,
                           static_cast<double>(record.box_y) + cooler_box_y, 0, 0,
                           static_cast<double>(len) / h, record.angle, picture, 1, record.mirrored);
}

void draw_catch_screen(Painter& painter, const FishingGame& game) {
    const GameGlobals& g = *game.g;
    painter.draw_image(0, 150, game.img_concrete_back, 0);

    // The portrait picture turned a quarter anticlockwise: the catch lies head to the left.
    const ImageHandle picture = species_picture(game, g.hooked_species);
    if (const int h = picture_height(painter, picture); h > 0) {
        // Length grows at 15 pixels per cm and stops at 750: 20 cm gives 300, while 50 cm and 80
        // cm both give 750.
        const long long len =
            g.catch_size <= catch_screen_full_cm
                ? static_cast<long long>(g.catch_size) * catch_screen_full_length / catch_screen_full_cm
                : catch_screen_full_length;
        painter.draw_image_centred(400, 341, static_cast<double>(len) / h, -quarter_turn, picture, 1, 0);
    }

    painter.set_font_type(2);
    show_text(painter, spoken_language() == Language::english ? catch_name_font_latin : catch_name_font, 100, 580,
              translated(species_name(g.hooked_species)));
    show_text(painter, catch_length_font, 330, 580, std::to_string(g.catch_size) + " cm");
    show_text(painter, tackle_font, 110, 620, filled(translated(N_("[ハリ：　%s]")), {translated(hook_text(g.hook))}));
    show_text(painter, tackle_font, 110, 640, filled(translated(N_("[オモリ：%s]")), {translated(sinker_text(g.sinker))}));
    show_text(painter, tackle_font, 110, 660, filled(translated(N_("[エサ：　%s]")), {translated(bait_text(g.bait))}));

    painter.draw_image(25, 10, is_junk(g.hooked_species) ? game.img_congratulation2 : game.img_congratulation, 1);
    painter.draw_image(625, 580, game.img_restart_method, 0);
    painter.draw_image(625, 650, game.img_result_method, 0);
}

// The tally and records are rebuilt from nothing on each call, so catches are not counted twice.
// When the log cannot be opened, the last ones read stay as they were.
void CoolerView::update(Kit& kit, GameGlobals& g) {
    CatchLogReader log;
    if (!log.open(kit)) {
        g.cooler_view_open = 0;
        return;
    }
    tally_ = CoolerTally{};
    records_.clear();
    CatchRecord record;
    while (log.next(record)) {
        tally_.count(record);
        records_.push_back(record);
    }
}

void draw_cooler_view(Painter& painter, const GamePictures& pictures, const CoolerView& view) {
    view.draw_catches(painter, pictures);
    const CoolerTally& tally = view.tally();
    painter.set_font_type(2);
    show_text(painter, heading_font, 50, 410, translated(N_("[釣果]")));
    show_text(painter, heading_font, 200, 410, filled_number(translated(N_("計　%d尾")), tally.total()));
    show_text(painter, heading_font, 500, 410, translated(N_("[大物賞]")));
    // Species 0 is the tally's starting value, so with nothing counted the prize line is left out.
    if (tally.biggest_species != 0)
        show_text(painter, biggest_font, 500, 450,
                  translated(species_name(tally.biggest_species)) + "　" + std::to_string(tally.biggest_size) + "cm");

    int slot = 0;
    for (int counter = 0; counter < counter_count; ++counter) {
        const int count = tally.counts[static_cast<std::size_t>(counter)];
        // A species with no catch takes no slot, so the printed lines close up without gaps.
        if (count == 0) continue;
        const SpeciesRow* row = find_species(counter_species(counter));
        // Slots 0 to 8 fill the left column and the rest go right: slot 8 lands at y 450 + 8 × 20
        // = 610, and slot 9 starts the right column at y 450. If all 20 counters are in use, the
        // right column holds 11 lines and ends at y 650.
        const int column = slot < count_lines_per_column ? 0 : 1;
        const int row_in_column = column == 0 ? slot : slot - count_lines_per_column;
        show_text(painter, count_font, count_column_x[column], count_first_y + row_in_column * count_line_step,
                  filled_number(row ? translated(row->count_line) : "", count));
        ++slot;
    }

    painter.draw_image(625, 650, pictures.img_restart_method, 0);
    painter.draw_image(cooler_book_button.x, cooler_book_button.y, pictures.img_book_method, 1);
}

}  // namespace kelvara
