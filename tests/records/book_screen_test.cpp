// The fish book's pages as drawn from a summary of the journal: a caught fish's count, biggest,
// first and latest catches, baits and times; a fish not caught yet as a silhouette with how to catch
// it; what the journal does not know as "不明"; the cover's counts and its chart of the last 30 days;
// the shell and the junk; the arrows at either end. In both languages, every text on its page.

#include "records/book_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/fishing_game.h"
#include "game/pictures.h"
#include "platform/language.h"
#include "records/catch_log.h"
#include "records/catch_screen.h"
#include "records/fish_book.h"
#include "support/book_catches.h"
#include "support/recording_kit.h"
#include "support/speaking.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::catch_of;
using testing::DrawCall;
using testing::summary_of;
using ::testing::IsSupersetOf;
using testing::RecordingKit;

constexpr LocalDateTime on(int year, int month, int day, int hour = 9, int minute = 0) {
    return {year, month, day, hour, minute, 0};
}
// A fixed day rather than the clock's. Early January makes the cover's 30 days cross a year's end:
// 7 to 31 December are 25 days, and 1 to 5 January the other 5.
const int today = day_number(2027, 1, 5);

const char* name_of(Language language) {
    return language == Language::english ? "English" : "Japanese";
}

// A text as drawn, with the font size in force.
struct Text {
    int x, y, size;
    std::string text;
};

// The tests draw a page on a kit that records its calls, and then read the page back from that
// record: texts, turned pictures and bars are each picked out of it by the helpers below. They see
// only the page drawn last.
class BookScreenTest : public ::testing::Test {
  protected:
    RecordingKit kit;
    GamePictures pictures;

    void SetUp() override {
        // The black sea bream is 750 long in its picture, from which the scale expected on its
        // page follows: 300 / 750 = 0.4.
        kit.set_picture_size("res\\kurodai.png", 259, 750);
        kit.set_picture_size("res\\book_shadow_nenbutsudai.png", 95, 275);
        load_pictures(kit, pictures);
    }
    void draw(const BookSummary& summary, int page, int on_day = today) {
        // Without this the helpers would mix the texts and bars of this page with those of pages
        // drawn before, or with calls made while loading.
        kit.clear_log();
        draw_fish_book(kit, pictures, summary, page, on_day);
    }
    std::vector<Text> drawn_texts() const {
        std::vector<Text> texts;
        // A text's call does not carry its size; the size is whatever the last set_font_size
        // before it chose, so the calls are walked in order. A page that wrote before choosing a
        // size would show up with size 0.
        int size = 0;
        for (const DrawCall& call : kit.calls()) {
            if (call.op == "set_font_size") size = static_cast<int>(call.args[0]);
            if (call.op == "draw_text")
                texts.push_back(
                    {static_cast<int>(call.args[0]), static_cast<int>(call.args[1]), size, call.text});
        }
        return texts;
    }
    std::vector<std::string> texts() const {
        // The order is that of drawing, and repeated texts stay in; some tests find a line by its
        // distance from a heading.
        std::vector<std::string> shown;
        for (const Text& t : drawn_texts()) shown.push_back(t.text);
        return shown;
    }
    bool shows(std::string_view text) const {
        const std::vector<std::string> shown = texts();
        // The whole text must match, not a part of it: "30 cm" does not count as "30".
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    // The pictures drawn about their centres.
    std::vector<DrawCall> centred() const { return kit.calls_named("draw_image_centred"); }
    // The bars of the charts, left to right.
    std::vector<DrawCall> bars() const {
        // A chart's frame may be drawn with lines as well, so the bars are told by their colour.
        // Sorting by x makes the result independent of the order in which the page draws them.
        std::vector<DrawCall> found;
        for (const DrawCall& call : kit.calls_named("draw_line"))
            if (static_cast<Colour>(call.args[4]) == book_bar_colour) found.push_back(call);
        std::sort(found.begin(), found.end(),
                  [](const DrawCall& a, const DrawCall& b) { return a.args[0] < b.args[0]; });
        return found;
    }
    // y grows downwards and a bar is drawn from its foot to its top, so the foot's y less the
    // top's is positive: from y 560 up to y 540 is a bar of 20.
    static int bar_height(const DrawCall& bar) { return static_cast<int>(bar.args[1] - bar.args[3]); }
};

// --- a fish's page ---

// Black sea bream, three times: the biggest in the middle.
const std::vector<JournalEntry> three_bream = {
    catch_of(kurodai, 30, on(2026, 12, 20, 6, 15), "sea.jpg", bait_aoisome, time_day),
    catch_of(kurodai, 52, on(2027, 1, 2, 17, 40), "breakwater.png", bait_kani, time_dusk),
    catch_of(kurodai, 41, on(2027, 1, 4, 21, 5), "fishing_port.bmp", bait_kani, time_night_lamp),
};

TEST_F(BookScreenTest, ACaughtFishsPageTellsWhatTheJournalKnows) {
    struct Case {
        Language language;
        std::vector<std::string> texts;
    };
    // The three catches are 30, 52 and 41 cm long, so the first, the biggest and the latest are
    // three different fish and a mix-up between them would show. Crab took two of them but is
    // listed once, and of the four times only the night without a lamp stays an empty circle. The
    // 14 pages are the cover, one for each of 12 species, and the last page.
    const Case cases[] = {
        {Language::japanese,
         {"クロダイ",
          "釣った数　3尾",
          "[いちばん大きな一尾]　52 cm",
          "日時：2027/01/02 17:40",
          "釣り場：breakwater.png",
          "エサ：カニ",
          "[はじめての一尾]　30 cm",
          "日時：2026/12/20 06:15",
          "釣り場：sea.jpg",
          "[いちばん新しい一尾]　41 cm",
          "日時：2027/01/04 21:05",
          "釣り場：fishing_port.bmp",
          "[釣れたエサ]",
          "アオイソメ、カニ",
          "[釣れた時間帯]",
          "● 日中",
          "● 薄暮時",
          "○ 夜(電灯なし)",
          "● 夜(電灯あり)",
          "[釣れた大きさ]",
          "10cm",
          "55cm",
          "4 / 14"}},
        {Language::english,
         {"Black sea bream",
          "Caught  3",
          "[The biggest]  52 cm",
          "Date: 2027/01/02 17:40",
          "Spot: breakwater.png",
          "Bait: Crab",
          "[The first]  30 cm",
          "Date: 2026/12/20 06:15",
          "Spot: sea.jpg",
          "[The latest]  41 cm",
          "Date: 2027/01/04 21:05",
          "Spot: fishing_port.bmp",
          "[Baits it took]",
          "Ragworm, Crab",
          "[Times it bit]",
          "● Day",
          "● Dusk",
          "○ Night (no lamp)",
          "● Night (lamp on)",
          "[Lengths caught]",
          "10cm",
          "55cm",
          "4 / 14"}},
    };
    const BookSummary summary = summary_of(three_bream);
    for (const Case& c : cases) {
        const testing::Speaking speaking(c.language, KELVARA_CATALOGUES_DIR);
        draw(summary, book_page_of(kurodai));
        // The lists name what must be on the page; other texts may be there too, and the order
        // does not matter.
        EXPECT_THAT(texts(), IsSupersetOf(c.texts)) << name_of(c.language);
        EXPECT_FALSE(shows(translated("まだ釣れていない"))) << name_of(c.language);
    }

    // The catch lies head left across the page, 300 pixels long.
    ASSERT_EQ(centred().size(), 1u);
    // The record still holds the last page drawn, the English one, so the pictures and bars are
    // checked in that language alone.
    EXPECT_EQ(centred()[0].image, pictures.img_catch_kurodai);
    EXPECT_DOUBLE_EQ(centred()[0].args[2] * 750, 300);
    EXPECT_EQ(centred()[0].args[3], -quarter_turn);
    // One bar a length caught, over the 46 lengths from 10 to 55 cm: 30, 41 and 52 cm, one each.
    const std::vector<DrawCall> lengths = bars();
    ASSERT_EQ(lengths.size(), 3u);
    for (const DrawCall& bar : lengths) EXPECT_EQ(bar_height(bar), bar_height(lengths[0]));
    // The outer bars stand for 30 and 52 cm, 22 lengths apart, which gives the width of one length
    // in pixels. The middle bar must then stand 11 of those from the first, give or take a pixel
    // of rounding.
    const double pitch = (lengths[2].args[0] - lengths[0].args[0]) / (52 - 30);
    EXPECT_NEAR(lengths[1].args[0] - lengths[0].args[0], (41 - 30) * pitch, 1);
    // A tolerance of 46 over 46 lengths allows a pitch within one pixel of 260 / 46, about 5.65.
    EXPECT_NEAR(pitch * 46, 260, 46) << "the lengths do not span the chart";
}

TEST_F(BookScreenTest, TheBiggestIsTheFirstOfItsLengthAndTheLatestTheLastWritten) {
    // Two fish share the greatest length of 25 cm, and the earlier one, at b.jpg, must keep the
    // place. The latest is the smallest of all, so size cannot be what chose it.
    const BookSummary summary = summary_of({
        catch_of(mebaru, 20, on(2027, 1, 1), "a.jpg"),
        catch_of(mebaru, 25, on(2027, 1, 2), "b.jpg"),
        catch_of(mebaru, 25, on(2027, 1, 3), "c.jpg"),
        catch_of(mebaru, 18, on(2027, 1, 4), "d.jpg"),
    });
    draw(summary, book_page_of(mebaru));
    const std::vector<std::string> shown = texts();
    const auto after = [&](std::string_view heading) {
        const auto at = std::find(shown.begin(), shown.end(), heading);
        // Under a heading come the date and then the spot, hence two texts on. A heading that is
        // missing, or too near the end, gives "(none)", so the comparison fails with a readable
        // value.
        return at != shown.end() && at + 2 < shown.end() ? *(at + 2) : std::string("(none)");
    };
    EXPECT_EQ(after("[いちばん大きな一尾]　25 cm"), "釣り場：b.jpg");
    EXPECT_EQ(after("[はじめての一尾]　20 cm"), "釣り場：a.jpg");
    EXPECT_EQ(after("[いちばん新しい一尾]　18 cm"), "釣り場：d.jpg");
}

TEST_F(BookScreenTest, WhatTheJournalDoesNotKnowIsUnknown) {
    struct Case {
        const char* what;
        Language language;
        JournalEntry entry;
        std::vector<std::string> texts;
    };
    // What was not recorded is told apart from what is known to be absent. A catch with no bait
    // recorded says "不明", while one recorded with a bare hook says "なし". The lone "不明" in the
    // first case is the list of baits, and its four empty circles mean that no time is known.
    const Case cases[] = {
        {"a catch the cooler held before the journal: only its size",
         Language::japanese,
         catch_of(mebaru, 25),
         {"釣った数　1尾", "[いちばん大きな一尾]　25 cm", "日時：不明", "釣り場：不明", "エサ：不明", "不明",
          "○ 日中", "○ 薄暮時", "○ 夜(電灯なし)", "○ 夜(電灯あり)"}},
        {"the same in English",
         Language::english,
         catch_of(mebaru, 25),
         {"Caught  1", "[The biggest]  25 cm", "Date: unknown", "Spot: unknown", "Bait: unknown", "unknown"}},
        {"a date without a spot, and no bait on the hook",
         Language::japanese,
         catch_of(mebaru, 25, on(2027, 1, 5, 13, 4), std::nullopt, none, time_night),
         {"日時：2027/01/05 13:04", "釣り場：不明", "エサ：なし", "● 夜(電灯なし)"}},
    };
    for (const Case& c : cases) {
        const testing::Speaking speaking(c.language, KELVARA_CATALOGUES_DIR);
        draw(summary_of({c.entry}), book_page_of(mebaru));
        EXPECT_THAT(texts(), IsSupersetOf(c.texts)) << c.what;
    }
}

TEST_F(BookScreenTest, ASpotsNameIsWrittenOnOneLineAndCutShortToFitThePage) {
    struct Case {
        std::string spot;
        std::string shown;
    };
    // In the first name the tab and the line break become spaces, while "%s%d" must come out as
    // written, which fails if the name is ever used as a format. The second has 84 characters, of
    // which 26 fit before the ellipsis.
    const Case cases[] = {
        {"sea\tside\n%s%d.jpg", "釣り場：sea side %s%d.jpg"},  // as the journal can keep it
        {std::string(80, 'x') + ".jpg", "釣り場：" + std::string(26, 'x') + "…"},
    };
    for (const Case& c : cases) {
        draw(summary_of({catch_of(mebaru, 25, on(2027, 1, 5), c.spot)}), book_page_of(mebaru));
        int spots = 0;
        for (const Text& t : drawn_texts()) {
            if (!t.text.starts_with("釣り場：")) continue;
            // A single catch is at once the biggest, the first and the latest, so its spot is
            // written three times, and each of the three has to be cut.
            ++spots;
            EXPECT_EQ(t.text, c.shown);
            // 748 is the right edge of the right page's paper, the same limit as in the test of
            // all the pages further down.
            EXPECT_LE(t.x + text_width(t.text, t.size), 748) << t.text;
        }
        EXPECT_EQ(spots, 3) << c.shown;  // the biggest, the first and the latest
    }
}

TEST_F(BookScreenTest, AFishNotCaughtYetIsASilhouetteWithHowToCatchIt) {
    struct Case {
        SpeciesCode fish;
        Language language;
        std::vector<std::string> texts;
        std::vector<std::string> absent;
    };
    // The name gives way to question marks, so the real one is among the texts that must be
    // absent. So are the headings of a caught fish's page, which differ by little: "[食うエサ]" is
    // what the fish takes, "[釣れたエサ]" what it was caught on.
    const Case cases[] = {
        {nenbutsudai,
         Language::japanese,
         {"？？？", "まだ釣れていない", "[釣り方のヒント]", "タナ：どこでも食う", "時間：電灯をつけた夜だけ",
          "ハリ：チヌ鈎５号は大きすぎる", "[食うエサ]", "[釣れた大きさ]"},
         {"ネンブツダイ", "[釣れたエサ]", "[釣れた時間帯]"}},
        {nenbutsudai,
         Language::english,
         {"???", "Not caught yet", "[How to catch it]", "Depth: bites at any depth",
          "Time: only at night, lamp on", "Hook: Bream hook No. 5 is too big", "[Baits it takes]"},
         {"Cardinalfish"}},
        {kasago, Language::japanese, {"タナ：底べったり", "時間：いつでも"}, {"カサゴ"}},
        {kisu, Language::japanese, {"タナ：底の近く"}, {}},
        {madai, Language::japanese, {"タナ：中層（底から離す）"}, {}},
        {maaji, Language::japanese, {"時間：薄暮時と夜（日中は食わない）"}, {}},
        {bera, Language::english, {"Depth: near the bottom", "Time: by day only"}, {"Wrasse"}},
    };
    // Something else caught, so the book is not empty.
    const BookSummary summary = summary_of(three_bream);
    for (const Case& c : cases) {
        const testing::Speaking speaking(c.language, KELVARA_CATALOGUES_DIR);
        draw(summary, book_page_of(c.fish));
        const std::string what = std::string(name_of(c.language)) + " " + std::to_string(c.fish);
        EXPECT_THAT(texts(), IsSupersetOf(c.texts)) << what;
        for (const std::string& text : c.absent) EXPECT_FALSE(shows(text)) << what << ": " << text;
        // The line is known by what comes before the hook's name: the format is cut at its '%',
        // which leaves "ハリ：" in Japanese. This finds the line in either language, whichever hook
        // it names.
        const std::string hook_format = translated("ハリ：%sは大きすぎる");
        bool hook_line = false;
        for (const std::string& text : texts())
            hook_line |= text.starts_with(hook_format.substr(0, hook_format.find('%')));
        // Both directions are checked: a fish that refuses a hook must have the line, and one that
        // refuses none must not have it.
        EXPECT_EQ(hook_line, where_and_when(c.fish)->refused_hook != none) << what;

        ASSERT_EQ(centred().size(), 1u) << what;
        EXPECT_EQ(centred()[0].image, book_shadow(pictures, c.fish)) << what;
        EXPECT_EQ(centred()[0].args[3], -quarter_turn) << what;
        // The lengths' frame with its range, and no bar in it.
        const SizeRange range = size_range_of(c.fish);
        EXPECT_THAT(texts(),
                    IsSupersetOf({std::to_string(range.least) + "cm", std::to_string(range.greatest) + "cm"}))
            << what;
        // The summary does hold three lengths of black sea bream, so a bar here would mean that
        // the chart had taken another species' catches.
        EXPECT_TRUE(bars().empty()) << what;
    }
}

TEST_F(BookScreenTest, TheBaitsAFishTakesAreListedInTheMenusOrderAndWrapped) {
    // Five baits take a cardinalfish: more than a line holds.
    draw(BookSummary{}, book_page_of(nenbutsudai));
    const std::vector<Text> shown = drawn_texts();
    const auto heading =
        std::find_if(shown.begin(), shown.end(), [](const Text& t) { return t.text == "[食うエサ]"; });
    ASSERT_NE(heading, shown.end());
    std::vector<std::string> lines;
    // The lines of the list are indented 12 pixels from their heading; the first text at another x
    // ends it. The break falls after a comma, which stays at the end of the upper line.
    for (auto line = heading + 1; line != shown.end() && line->x == heading->x + 12; ++line)
        lines.push_back(line->text);
    EXPECT_EQ(lines, (std::vector<std::string>{"アオイソメ、スジエビ、オキアミ、", "ダンゴ、バイオエサ"}));
}

// --- the cover ---

TEST_F(BookScreenTest, TheCoverCountsTheSpeciesAndTheCatchesKept) {
    struct Case {
        const char* what;
        std::vector<JournalEntry> entries;
        std::vector<std::string> texts;
    };
    // In the second case five catches are written. Kasago and mebaru make 2 species, as the shell
    // is none of the 12 fish; three fish and the shell make 4 kept, without the boot.
    const Case cases[] = {
        {"an empty journal", {}, {"釣り図鑑", "釣った魚　0種 / 12種", "持ち帰った魚と貝　0", "1 / 14"}},
        {"both kasago pictures are one species; a shell is kept, junk is not",
         {catch_of(kasago, 20), catch_of(kasagotokudai, 35), catch_of(mebaru, 20), catch_of(sazae, 6),
          catch_of(nagagutsu, 20)},
         {"釣った魚　2種 / 12種", "持ち帰った魚と貝　4"}},
    };
    for (const Case& c : cases) {
        draw(summary_of(c.entries), book_cover_page);
        EXPECT_THAT(texts(), IsSupersetOf(c.texts)) << c.what;
    }
}

TEST_F(BookScreenTest, TheCoverChartsTheCatchesKeptOnEachOfTheLast30Days) {
    // Catches on every day of the chart, a day more each day on: the positions of the days' bars.
    std::vector<JournalEntry> every_day;
    // Day i of the chart gets i + 1 catches: 1 on the oldest day, 29 days ago, and 30 today. With
    // a bar on each day, this drawing serves as the ruler for the cases below, giving the x of
    // every day and the height of a full bar.
    for (int i = 0; i < book_chart_days; ++i) {
        const CalendarDate date = calendar_date(today - book_chart_days + 1 + i);
        for (int n = 0; n <= i; ++n)
            every_day.push_back(catch_of(mebaru, 20, on(date.year, date.month, date.day)));
    }
    draw(summary_of(every_day), book_cover_page);
    const std::vector<DrawCall> all_days = bars();
    ASSERT_EQ(all_days.size(), static_cast<std::size_t>(book_chart_days));
    // Each bar must be taller than the one before, so a single catch more has to show even at the
    // scale of 30.
    for (std::size_t i = 1; i < all_days.size(); ++i)
        EXPECT_GT(bar_height(all_days[i]), bar_height(all_days[i - 1])) << "day " << i;
    EXPECT_TRUE(shows("30")) << "the scale's largest count";
    const int full = bar_height(all_days.back());
    const auto day_of_bar = [&](const DrawCall& bar) {
        // Bars run from the oldest day to today: the first is 29 days ago, the last 0. The x is
        // compared exactly, since a day must stand at the same place whatever its count. An x that
        // belongs to no day gives -1, which no case expects, so it is reported as a stray bar.
        for (std::size_t i = 0; i < all_days.size(); ++i)
            if (all_days[i].args[0] == bar.args[0]) return book_chart_days - 1 - static_cast<int>(i);
        return -1;
    };

    struct Case {
        const char* what;
        std::map<int, int> kept_days_ago;  // days before today → catches kept
        std::map<int, int> bars;           // days before today → the bar's count
        int largest;
    };
    // The scale follows the largest count inside the 30 days. In the first case that is 3, so
    // today's bar is full and the one 29 days ago a third of it. Were the 5 catches of 30 days ago
    // let into the scale, today's bar would shrink to three fifths.
    const Case cases[] = {
        {"today and 29 days ago are the chart's ends; 30 and 31 days ago are not charted",
         {{0, 3}, {29, 1}, {30, 5}, {31, 2}},
         {{0, 3}, {29, 1}},
         3},
        {"one day", {{7, 2}}, {{7, 2}}, 2},
        {"nothing in the month", {{45, 4}}, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<JournalEntry> entries = {catch_of(mebaru, 20)};  // no date: on no day
        for (const auto& [days, count] : c.kept_days_ago) {
            const CalendarDate date = calendar_date(today - days);
            for (int n = 0; n < count; ++n)
                entries.push_back(catch_of(kurodai, 30, on(date.year, date.month, date.day)));
        }
        entries.push_back(catch_of(banana, 20, on(2027, 1, 5)));  // junk is never kept
        draw(summary_of(entries), book_cover_page);
        std::map<int, int> charted;
        for (const DrawCall& bar : bars()) {
            const int day = day_of_bar(bar);
            const auto expected = c.bars.find(day);
            // A bar on a day without an expected one is reported and passed over. This also keeps
            // the division below from being reached in the case whose largest count is 0, as it
            // expects no bars.
            if (expected == c.bars.end()) {
                ADD_FAILURE() << c.what << ": a bar " << day << " days ago, at x " << bar.args[0];
                continue;
            }
            EXPECT_NEAR(bar_height(bar), static_cast<double>(full) * expected->second / c.largest, 1)
                << c.what;
            charted[day] = expected->second;
        }
        // The loop above looks only at bars that were drawn; this catches a day whose bar is
        // missing.
        EXPECT_EQ(charted, c.bars) << c.what;
        if (c.largest > 0) {
            EXPECT_TRUE(shows(std::to_string(c.largest))) << c.what;
        }
        // The two ends are labelled even when nothing is charted between them: 29 days before 5
        // January is 7 December.
        EXPECT_THAT(texts(), IsSupersetOf({"12/7", "1/5"})) << c.what;
    }
}

TEST_F(BookScreenTest, TheChartsDaysAreLabelledAcrossMonthsYearsAndLeapDays) {
    struct Case {
        CalendarDate today;
        std::string first, last;
    };
    // The first label is 29 days before the last. From 10 March 2028, 10 days of March leave 20 of
    // February, and the 10th to the 29th are 20; in 2027 February ends on the 28th, so the chart
    // starts on the 9th. From 1 March 1900, February gives only 28 days and the first is 31
    // January.
    const Case cases[] = {
        {{2027, 1, 5}, "12/7", "1/5"},  {{2028, 3, 10}, "2/10", "3/10"},  // through a leap day
        {{2027, 3, 10}, "2/9", "3/10"}, {{2026, 12, 31}, "12/2", "12/31"},
        {{2000, 3, 1}, "2/1", "3/1"},   // a leap year of the four hundred
        {{1900, 3, 1}, "1/31", "3/1"},  // no leap year, a hundred's
    };
    for (const Case& c : cases) {
        draw(BookSummary{}, book_cover_page, day_number(c.today.year, c.today.month, c.today.day));
        EXPECT_THAT(texts(), IsSupersetOf({c.first, c.last})) << c.last;
    }
}

TEST(BookCalendar, CalendarDateUndoesDayNumberDayByDay) {
    EXPECT_EQ(calendar_date(0), (CalendarDate{1970, 1, 1}));
    // Days before 1970 have negative numbers, and a division rounding towards zero would go wrong
    // just here.
    EXPECT_EQ(calendar_date(-1), (CalendarDate{1969, 12, 31}));
    CalendarDate previous = calendar_date(day_number(1599, 12, 31));
    // 1600 to 2400 takes in century years of both kinds: 1600, 2000 and 2400 are leap years, 1700,
    // 1800, 1900, 2100, 2200 and 2300 are not. The checks in the loop are asserts, so a mistake
    // stops the test at the first wrong day instead of being reported for some 290,000.
    for (int n = day_number(1600, 1, 1); n <= day_number(2401, 1, 1); ++n) {
        const CalendarDate date = calendar_date(n);
        ASSERT_EQ(day_number(date.year, date.month, date.day), n);
        // Turning a number into a date and back would also succeed if both functions shared a
        // mistake, so the dates themselves must advance too: by one day, or to the first of the
        // following month.
        const bool next_day =
            date.day == previous.day + 1 && date.month == previous.month && date.year == previous.year;
        const bool next_month =
            date.day == 1 && (date.month == previous.month + 1 || (date.month == 1 && previous.month == 12));
        ASSERT_TRUE(next_day || next_month) << date.year << "-" << date.month << "-" << date.day;
        previous = date;
    }
}

TEST(BookDates, AMomentIsWrittenToTheMinute) {
    // Month, day, hour and minute are filled up to two digits: 13:04, not 13:4.
    EXPECT_EQ(book_date_text(on(2027, 1, 5, 13, 4)), "2027/01/05 13:04");
    EXPECT_EQ(book_date_text(on(2026, 12, 31, 0, 0)), "2026/12/31 00:00");
}

// --- the last page ---

TEST_F(BookScreenTest, TheLastPageHoldsTheShellAndTheJunk) {
    struct Case {
        Language language;
        std::vector<std::string> texts;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {Language::japanese,
         {"貝とゴミ", "サザエ", "引き上げた数　2", "最大　7 cm", "根掛かりを外すと、底からはがれて",
          "上がってくることがある", "バナナの皮", "引き上げた数　1", "？？？", "引き上げた数　0",
          "ゴミは数えるだけで、", "クーラーには入らない", "14 / 14"},
         {"長靴", "タワシ"}},
        {Language::english,
         {"Shells and junk", "Turban shell", "Brought up  2", "Biggest  7 cm", "Banana peel", "???",
          "Brought up  0"},
         {"Rubber boot", "Scrubbing brush"}},
    };
    // Two shells of 7 and 5 cm give the count 2 and the biggest 7. The banana peel has come up
    // once, the boot and the brush never, so those two keep their names hidden behind question
    // marks with a count of 0.
    const BookSummary summary = summary_of(
        {catch_of(sazae, 7, on(2027, 1, 1)), catch_of(sazae, 5), catch_of(banana, 20, on(2027, 1, 2))});
    for (const Case& c : cases) {
        const testing::Speaking speaking(c.language, KELVARA_CATALOGUES_DIR);
        draw(summary, book_oddments_page);
        EXPECT_THAT(texts(), IsSupersetOf(c.texts)) << name_of(c.language);
        for (const std::string& text : c.absent) EXPECT_FALSE(shows(text)) << text;
    }
    // The shell and the junk stand as they hang; what was never brought up is its silhouette.
    std::vector<ImageHandle> drawn;
    for (const DrawCall& call : centred()) {
        drawn.push_back(call.image);
        EXPECT_EQ(call.args[3], 0);
    }
    // The order of drawing is compared as well: the shell first, then the three pieces of junk,
    // whether caught or not.
    EXPECT_EQ(drawn,
              (std::vector<ImageHandle>{pictures.img_catch_sazae, pictures.img_catch_banana,
                                        book_shadow(pictures, nagagutsu), book_shadow(pictures, tawashi)}));
}

// --- the book around the pages ---

TEST_F(BookScreenTest, TheArrowsAreLeftOutWhereTheBookCannotTurnFurther) {
    struct Case {
        int page;
        bool previous, next, written;
    };
    const Case cases[] = {
        {book_cover_page, false, true, true},
        {book_first_fish_page, true, true, true},
        {book_oddments_page - 1, true, true, true},
        {book_oddments_page, true, false, true},
        {-1, false, false, false},  // no page of the book: the book open, and the way back
        {book_page_count, false, false, false},
    };
    for (const Case& c : cases) {
        draw(BookSummary{}, c.page);
        const std::vector<DrawCall> images = kit.calls_named("draw_image");
        ASSERT_FALSE(images.empty());
        // Whatever is drawn before the open book would be covered by it.
        EXPECT_EQ(kit.calls().front().op, "draw_image") << "the book is drawn first";
        EXPECT_EQ(images.front().image, pictures.img_book);
        EXPECT_EQ(images.front().args, (std::vector<double>{0, 0, 0}));
        std::map<ImageHandle, std::vector<double>> at;
        for (const DrawCall& call : images) at[call.image] = call.args;
        // An image that was not drawn gives an empty list, the same as `nowhere`, so one
        // comparison checks both that an arrow is there and that it is left out. Looking with
        // contains first keeps the map from gaining an entry for it.
        const auto drawn_at = [&](ImageHandle image) {
            return at.contains(image) ? at[image] : std::vector<double>{};
        };
        const std::vector<double> nowhere;
        EXPECT_EQ(drawn_at(pictures.img_book_prev), (c.previous ? std::vector<double>{40, 690, 1} : nowhere))
            << c.page;
        EXPECT_EQ(drawn_at(pictures.img_book_next), (c.next ? std::vector<double>{696, 690, 1} : nowhere))
            << c.page;
        // The way back is drawn for a page number outside the book as well, so the player is not
        // left without a way out.
        EXPECT_EQ(drawn_at(pictures.img_book_back_method), (std::vector<double>{316, 686, 1})) << c.page;
        EXPECT_EQ(!texts().empty(), c.written) << c.page;
    }
}

TEST(BookCard, TheCoolerViewShowsTheCardThatOpensTheBook) {
    testing::TempFolder folder;
    RecordingKit kit{folder.path()};
    GameGlobals g;
    FishingGame game{g};
    game.load(kit);
    g.cooler_view_open = 1;
    CoolerView view;
    view.update(kit, g);
    // What loading and updating did is dropped, so the last image below is the last one of the
    // view itself.
    kit.clear_log();
    draw_cooler_view(kit, game, view);
    const std::vector<DrawCall> images = kit.calls_named("draw_image");
    ASSERT_FALSE(images.empty());
    // The card is the last image drawn, so no other image of the view can cover it. The test puts
    // no catch in the cooler: the card has to be there all the same.
    EXPECT_EQ(images.back().image, game.img_book_method);
    EXPECT_EQ(images.back().args, (std::vector<double>{625, 580, 1}));
}

// Everything caught on every bait in every fishing time at its greatest length, at a spot with a
// long name: the most any page has to write.
BookSummary everything() {
    BookSummary summary;
    // The fish and the oddments are arrays of different types; as spans they share one type and
    // can go through the same loop. The time steps on with the bait and starts again after four,
    // so the fifth bait falls on the first time again and each species is caught at all four.
    for (const auto& codes :
         {std::span<const SpeciesCode>(book_fish), std::span<const SpeciesCode>(book_oddments)})
        for (const SpeciesCode code : codes)
            for (BaitCode bait = bait_first; bait <= bait_last; ++bait)
                summary.add(catch_of(code, size_range_of(code).greatest, on(2027, 12, 28, 23, 59),
                                     "a-spot-with-a-very-long-file-name.jpg", bait,
                                     time_day + (bait - bait_first) % 4));
    return summary;
}

TEST_F(BookScreenTest, EveryTextStaysOnItsPageAndEnglishIsEnglish) {
    struct PageArea {
        int left, right;
    };
    constexpr PageArea paper[] = {{52, 384}, {416, 748}};
    constexpr int paper_top = 42, paper_bottom = 640;
    // The two summaries bring out both kinds of page: with everything caught the longest lists and
    // names, with nothing caught the silhouettes and their hints.
    const std::pair<const char*, BookSummary> summaries[] = {{"everything", everything()}, {"nothing", {}}};
    for (const Language language : {Language::japanese, Language::english}) {
        const testing::Speaking speaking(language, KELVARA_CATALOGUES_DIR);
        for (const auto& [state, summary] : summaries) {
            for (int page = 0; page < book_page_count; ++page) {
                draw(summary, page);
                for (const Text& t : drawn_texts()) {
                    const std::string what = std::string(name_of(language)) + " page " +
                                             std::to_string(page) + " " + state + ": " + t.text;
                    // The pages meet about the middle of the 800 pixels, so a text belongs to the
                    // page on which it starts. One that starts in the gap between the papers, say
                    // at x 390, counts as on the left page and fails at its right edge.
                    const PageArea& on_page = t.x < 400 ? paper[0] : paper[1];
                    EXPECT_GE(t.x, on_page.left) << what;
                    // The width depends on the font size, which is why the texts are read back
                    // with the size that was in force.
                    EXPECT_LE(t.x + text_width(t.text, t.size), on_page.right) << what;
                    EXPECT_GE(t.y, paper_top) << what;
                    // A text's y is its top, so the size is added to find its foot.
                    EXPECT_LE(t.y + t.size, paper_bottom) << what;
                    if (language == Language::english) {
                        // Nothing Japanese left untranslated: only the marks the book draws.
                        std::string rest = t.text;
                        // The marks are several bytes each in UTF-8 and are taken out wherever
                        // they occur; each turn of the inner loop erases one, until none is found.
                        // What is left must be plain ASCII.
                        for (const std::string_view mark : {"●", "○", "←", "→", "…"})
                            for (std::size_t at; (at = rest.find(mark)) != std::string::npos;)
                                rest.erase(at, mark.size());
                        EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](char ch) {
                            // Where char is signed, the bytes of a Japanese character are negative
                            // and would pass as less than 0x80 without the cast.
                            return static_cast<unsigned char>(ch) < 0x80;
                        })) << what;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kelvara
