// The fish book drawn for real with the painted pictures and the Japanese faces, in both languages:
// the cover's chart, a caught fish lying on its page, the silhouette of one not caught yet, and every
// page's writing kept on the paper. Set KELVARA_FRAMES to a folder to keep the pages as PNG files.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/pictures.h"
#include "platform/headless_kit.h"
#include "platform/language.h"
#include "records/book_screen.h"
#include "records/fish_book.h"
#include "support/checked_kit.h"
#include "support/frames.h"
#include "support/speaking.h"

namespace kelvara {
namespace {

using testing::pixel;

struct Box {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
// The plain paper of the two pages, and the buttons along the bottom.
constexpr Box paper[] = {{52, 42, 385, 641}, {416, 42, 749, 641}};
constexpr Box buttons[] = {{40, 690, 104, 738}, {696, 690, 760, 738}, {316, 686, 484, 744}};

const int today = day_number(2027, 1, 5);

LocalDateTime days_ago(int days, int hour = 9, int minute = 30) {
    const CalendarDate date = calendar_date(today - days);
    return {date.year, date.month, date.day, hour, minute, 0};
}

JournalEntry kept(SpeciesCode code, int size_cm, int days, BaitCode bait, TimeOfDayMode time,
                  std::string spot = "breakwater.png") {
    JournalEntry e;
    e.when = days_ago(days);
    e.spot = std::move(spot);
    e.time = time;
    e.bait = bait;
    e.catch_code = code;
    e.size_cm = size_cm;
    return e;
}

// A few weeks at the water: black sea bream most days, some rockfish, a turban shell and a boot.
BookSummary a_season() {
    BookSummary summary;
    for (int days = 39; days >= 0; days -= 3)
        summary.add(kept(kurodai, 22 + days % 17, days, bait_kani, time_day));
    summary.add(kept(kurodai, 48, 6, bait_softlure_green, time_dusk, "fishing_port.bmp"));
    for (int days = 11; days >= 0; days -= 2)
        summary.add(kept(mebaru, 14 + days, days, bait_aoisome, time_night_lamp));
    summary.add(kept(sazae, 7, 2, bait_aoisome, time_day));
    summary.add(kept(nagagutsu, 20, 1, bait_aoisome, time_day));
    JournalEntry from_the_cooler;  // kept before the journal: only the catch and its size known
    from_the_cooler.catch_code = mebaru;
    from_the_cooler.size_cm = 25;
    summary.add(from_the_cooler);
    return summary;
}

// Every fish, shell and piece of junk caught on every bait in every fishing time, at their longest:
// the most any page has to write.
BookSummary everything() {
    BookSummary summary;
    for (const auto& codes :
         {std::span<const SpeciesCode>(book_fish), std::span<const SpeciesCode>(book_oddments)})
        for (const SpeciesCode code : codes)
            for (BaitCode bait = bait_first; bait <= bait_last; ++bait)
                summary.add(kept(code, size_range_of(code).greatest, bait_last - bait, bait,
                                 time_day + (bait - bait_first) % 4,
                                 "a-spot-with-a-very-long-file-name.jpg"));
    return summary;
}

bool dark(Colour c) {
    return ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff) < 3 * 90;
}
bool bar(Colour c) {
    return c == book_bar_colour;
}

std::string language_name() {
    return spoken_language() == Language::english ? "english" : "japanese";
}

class BookRenderTest : public ::testing::Test {
  protected:
    void SetUp() override { KELVARA_NEED_PICTURES(); }

    // One page drawn on its own kit, the pictures loaded into `pictures` and then changed.
    static void draw(HeadlessKit& kit, GamePictures& pictures, const BookSummary& summary, int page,
                     const std::function<void(GamePictures&)>& change = {}) {
        load_pictures(kit, pictures);
        if (change) change(pictures);
        kit.clear_screen();
        draw_fish_book(kit, pictures, summary, page, today);
    }
    template <typename Where>
    static int count(HeadlessKit& kit, Box box, Where where) {
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) n += where(pixel(kit, x, y));
        return n;
    }
    static int differences(HeadlessKit& kit, HeadlessKit& other, const std::function<bool(int, int)>& where) {
        int n = 0;
        for (int y = 0; y < 750; ++y)
            for (int x = 0; x < 800; ++x) n += where(x, y) && pixel(kit, x, y) != pixel(other, x, y);
        return n;
    }
    static auto outside(Box box) {
        return [box](int x, int y) { return !box.contains(x, y); };
    }
};

TEST_F(BookRenderTest, TheCoverChartsTheDaysKeptUnderItsTitle) {
    for (const Language language : {Language::japanese, Language::english}) {
        const testing::Speaking speaking(language, KELVARA_CATALOGUES_DIR);
        testing::CheckedKit kit(KELVARA_GAME_DIR);
        GamePictures pictures;
        draw(kit, pictures, a_season(), book_cover_page);
        testing::keep_frame(kit, "book_cover_" + language_name());
        // The chart on the right page, its bars blue and nowhere else.
        const Box chart{460, 175, 735, 402};
        EXPECT_GT(count(kit, chart, bar), 2000) << language_name();
        EXPECT_EQ(count(kit, {0, 0, 800, 750}, bar), count(kit, chart, bar)) << language_name();
        // The title, the counts and the contents in ink on the left page.
        EXPECT_GT(count(kit, {100, 62, 340, 112}, dark), 800) << language_name() << ": the title";
        EXPECT_GT(count(kit, {68, 146, 368, 200}, dark), 500) << language_name() << ": the counts";
        EXPECT_GT(count(kit, {68, 250, 368, 570}, dark), 500) << language_name() << ": the contents";
    }
}

TEST_F(BookRenderTest, ACaughtFishLiesAcrossItsPageWithItsLengthsCharted) {
    const Box picture{66, 142, 370, 358};  // 300 × 210 about (218, 250), and a pixel of smoothing
    for (const Language language : {Language::japanese, Language::english}) {
        const testing::Speaking speaking(language, KELVARA_CATALOGUES_DIR);
        testing::CheckedKit kit(KELVARA_GAME_DIR), bare(KELVARA_GAME_DIR);
        GamePictures pictures, bare_pictures;
        draw(kit, pictures, a_season(), book_page_of(kurodai));
        draw(bare, bare_pictures, a_season(), book_page_of(kurodai),
             [](GamePictures& p) { p.img_catch_kurodai = no_image; });
        testing::keep_frame(kit, "book_caught_" + language_name());
        // The bream, 750 pixels long in its picture and 259 across, lies 300 long and 104 high.
        EXPECT_GT(differences(kit, bare, [&](int x, int y) { return picture.contains(x, y); }), 300 * 104 / 3)
            << language_name();
        EXPECT_EQ(differences(kit, bare, outside(picture)), 0) << language_name();
        // The lengths caught, in the chart under it; the facts written on the right page.
        EXPECT_GT(count(kit, {98, 450, 360, 564}, bar), 200) << language_name();
        EXPECT_GT(count(kit, {432, 60, 732, 600}, dark), 4000) << language_name();
    }
}

TEST_F(BookRenderTest, AFishNotCaughtYetIsADarkSilhouetteOverAnEmptyChart) {
    const Box picture{66, 142, 370, 358};
    for (const Language language : {Language::japanese, Language::english}) {
        const testing::Speaking speaking(language, KELVARA_CATALOGUES_DIR);
        testing::CheckedKit kit(KELVARA_GAME_DIR), bare(KELVARA_GAME_DIR);
        GamePictures pictures, bare_pictures;
        draw(kit, pictures, a_season(), book_page_of(madai));
        draw(bare, bare_pictures, a_season(), book_page_of(madai), [](GamePictures& p) {
            for (ImageHandle& shadow : p.img_book_shadow)
                if (shadow == book_shadow(p, madai)) shadow = no_image;
        });
        testing::keep_frame(kit, "book_not_caught_" + language_name());
        // The red sea bream's shape, 276 across its 750, lies 300 long and 110 high, dark where it is.
        EXPECT_GT(count(kit, picture, dark), 300 * 110 / 3) << language_name();
        EXPECT_EQ(differences(kit, bare, outside(picture)), 0) << language_name();
        EXPECT_EQ(count(kit, {0, 0, 800, 750}, bar), 0) << language_name() << ": a bar of nothing caught";
        // The hint on the right page.
        EXPECT_GT(count(kit, {432, 60, 732, 300}, dark), 1500) << language_name();
    }
}

TEST_F(BookRenderTest, EveryPageKeepsItsWritingOnThePaper) {
    HeadlessKit book(KELVARA_GAME_DIR);
    GamePictures book_pictures;
    load_pictures(book, book_pictures);
    book.clear_screen();
    book.draw_image(0, 0, book_pictures.img_book, 0);
    const auto off_the_paper = [](int x, int y) {
        for (const Box& box : paper)
            if (box.contains(x, y)) return false;
        for (const Box& box : buttons)
            if (box.contains(x, y)) return false;
        return true;
    };
    const std::pair<const char*, BookSummary> summaries[] = {
        {"season", a_season()}, {"everything", everything()}, {"nothing", {}}};
    HeadlessKit kit(KELVARA_GAME_DIR);
    GamePictures pictures;
    load_pictures(kit, pictures);
    for (const Language language : {Language::japanese, Language::english}) {
        const testing::Speaking speaking(language, KELVARA_CATALOGUES_DIR);
        for (const auto& [state, summary] : summaries) {
            for (int page = 0; page < book_page_count; ++page) {
                kit.clear_screen();
                draw_fish_book(kit, pictures, summary, page, today);
                const std::string name = "book_" + language_name() + "_" + state + "_" + std::to_string(page);
                testing::keep_frame(kit, name);
                EXPECT_EQ(differences(kit, book, off_the_paper), 0) << name;
            }
        }
    }
}

}  // namespace
}  // namespace kelvara
