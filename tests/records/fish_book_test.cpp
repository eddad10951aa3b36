// The fish book's reading of the journal: what each page tells (counts, the biggest, the first and
// the latest, baits, fishing times, the lengths charted), the days counted, and the journal read once
// and then only as it grows, again from its start when it was cleared or replaced.

#include "records/fish_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/species_tables.h"
#include "records/journal.h"
#include "support/book_catches.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {

// Checks the fish book at two levels: BookSummary, built by summary_of straight from entries, and
// JournalBook, whose refresh reads journal.txt and keeps a summary up to date. The reading tests
// change the file between refreshes and compare the book's summary, through same_book, with one
// made from the entries it should hold. One JournalBook lives through a test, because how far it
// has read and what it has already told are what is being tested. This printer shows a remembered
// catch in failures, with "?" for an unknown spot and 0 for an unknown bait.
void PrintTo(const RememberedCatch& c, std::ostream* os) {
    if (c.when)
        *os << c.when->year << "-" << c.when->month << "-" << c.when->day << " " << c.when->hour << "h ";
    *os << c.spot.value_or("?") << " bait " << c.bait.value_or(0) << " " << c.size_cm << " cm";
}

namespace {

using testing::catch_of;
using testing::RecordingKit;
using testing::summary_of;
using testing::TempFolder;

// The test catches are dated on these two days, and both lie in the month same_book walks through.
constexpr LocalDateTime jan5(int hour) {
    return {2027, 1, 5, hour, 0, 0};
}
constexpr LocalDateTime jan6(int hour) {
    return {2027, 1, 6, hour, 0, 0};
}

// Two summaries tell the same on every page and for every day the tests date catches on.
::testing::AssertionResult same_book(const BookSummary& got, const BookSummary& expected) {
    // A page for each book fish and each oddment. Catches of a code without a page show only in
    // the entry count compared further down.
    std::vector<SpeciesCode> pages(book_fish.begin(), book_fish.end());
    pages.insert(pages.end(), book_oddments.begin(), book_oddments.end());
    for (const SpeciesCode code : pages) {
        const CatchFacts& a = got.facts(code);
        const CatchFacts& b = expected.facts(code);
        // Compares the whole of what a page tells, the length chart included, so that a catch
        // counted twice or put on the wrong page shows up here with its code.
        if (a.count != b.count || a.biggest != b.biggest || a.first != b.first || a.latest != b.latest ||
            a.baits != b.baits || a.times != b.times || a.sizes != b.sizes)
            return ::testing::AssertionFailure() << "the page of " << code << " differs: " << a.count
                                                 << " caught, " << b.count << " expected";
    }
    // These totals do not follow from the pages alone: entries also counts catches that have no
    // page, and kept leaves some catches out.
    if (got.kept() != expected.kept() || got.entries() != expected.entries() ||
        got.species_caught() != expected.species_caught())
        return ::testing::AssertionFailure()
               << got.entries() << " entries, " << got.kept() << " kept; expected " << expected.entries()
               << ", " << expected.kept();
    // Only January 2027 is compared day by day. A test that dated catches in another month would
    // have to widen this range to notice a difference there.
    for (int day = day_number(2027, 1, 1); day <= day_number(2027, 1, 31); ++day)
        if (got.kept_on(day) != expected.kept_on(day))
            return ::testing::AssertionFailure() << "day " << day << ": " << got.kept_on(day) << " kept, "
                                                 << expected.kept_on(day) << " expected";
    return ::testing::AssertionSuccess();
}

// --- what the pages tell ---

TEST(BookSummary, EachPageCountsItsCatchesAndRemembersTheBiggestTheFirstAndTheLatest) {
    // The entries are in the order of the journal, which is what decides the first and the latest.
    // One has no date, spot or bait, to show that missing values add nothing to a page's baits and
    // times.
    const std::vector<JournalEntry> journal = {
        catch_of(kurodai, 45, jan5(6), "port.jpg", bait_okiami, time_day),
        catch_of(kurodai, 50, jan5(7), "rocks.jpg", bait_kani, time_dusk),
        catch_of(kurodai, 50, jan6(8), "pier.jpg", none, time_night_lamp),  // as big: the first stays
        catch_of(kurodai, 30),                                              // only what the cooler knew
        catch_of(kasagotokudai, 33, jan6(9)),
        catch_of(kasago, 20, jan6(10)),
        catch_of(banana, 20, jan5(11)),
        catch_of(sazae, 6, jan5(12)),
        catch_of(bora, 40, jan5(13)),  // a fish this version has no page for
    };
    const BookSummary book = summary_of(journal);

    const CatchFacts& bream = book.facts(kurodai);
    EXPECT_EQ(bream.count, 4);
    // Two bream of 50 cm: only a longer one replaces the biggest, so the catch of 7 o'clock stays.
    EXPECT_EQ(bream.biggest, (RememberedCatch{jan5(7), "rocks.jpg", bait_kani, 50}));
    EXPECT_EQ(bream.first, (RememberedCatch{jan5(6), "port.jpg", bait_okiami, 45}));
    // The latest is the entry added last, even though it has no date to compare.
    EXPECT_EQ(bream.latest, (RememberedCatch{std::nullopt, std::nullopt, std::nullopt, 30}));
    // Baits are gathered as one bit each. Neither the catch with no bait nor the one whose bait is
    // unknown may set a bit.
    EXPECT_EQ(bream.baits, bait_bit(bait_okiami) | bait_bit(bait_kani)) << "no bait takes nothing";
    EXPECT_TRUE(bream.bit_in(time_day));
    EXPECT_TRUE(bream.bit_in(time_dusk));
    EXPECT_FALSE(bream.bit_in(time_night));
    // The two kinds of night are kept apart: only the lamp-lit one was fished here.
    EXPECT_TRUE(bream.bit_in(time_night_lamp));

    // Both kasago pictures are one fish, on one page.
    EXPECT_EQ(&book.facts(kasagotokudai), &book.facts(kasago));
    // Looked up by either code the facts are the same object, so the 33 cm and the 20 cm catch
    // count together and the bigger one gives the record.
    EXPECT_EQ(book.facts(kasago).count, 2);
    EXPECT_EQ(book.facts(kasago).biggest->size_cm, 33);
    EXPECT_EQ(book_page_of(kasagotokudai), book_page_of(kasago));

    EXPECT_EQ(book.facts(banana).count, 1);
    EXPECT_EQ(book.facts(sazae).count, 1);
    // The mullet is on no page, yet it is still among the nine entries counted below.
    EXPECT_EQ(book.facts(bora).count, 0);
    EXPECT_EQ(book.facts(mebaru).count, 0);
    EXPECT_FALSE(book.facts(mebaru).biggest);

    EXPECT_EQ(book.species_caught(), 2) << "kurodai and kasago; the shell and the junk are no species";
    // Four bream, two kasago and one shell.
    EXPECT_EQ(book.kept(), 7) << "every fish with a page and the shell; not the banana peel";
    EXPECT_EQ(book.entries(), static_cast<int>(journal.size()));
    // The undated bream belongs to no day, so the days give 3 + 3 where kept gives 7.
    EXPECT_EQ(book.kept_on(day_number(2027, 1, 5)), 3) << "two bream, the shell; not the junk or the mullet";
    EXPECT_EQ(book.kept_on(day_number(2027, 1, 6)), 3);
    EXPECT_EQ(book.kept_on(day_number(2027, 1, 7)), 0);
}

TEST(BookSummary, AnEmptyJournalTellsNothing) {
    const BookSummary book;
    EXPECT_EQ(book.species_caught(), 0);
    EXPECT_EQ(book.kept(), 0);
    EXPECT_EQ(book.entries(), 0);
    for (const SpeciesCode code : book_fish) {
        EXPECT_EQ(book.facts(code).count, 0) << code;
        // The chart is there even with no catches: a row of zeros, not an empty list, so whoever
        // draws it can rely on its length.
        EXPECT_TRUE(std::all_of(book.facts(code).sizes.begin(), book.facts(code).sizes.end(), [](int n) {
            return n == 0;
        })) << code;
    }
}

TEST(BookSummary, EveryLengthIsChartedALengthOutsideTheRangeAtItsNearerEnd) {
    std::vector<SpeciesCode> pages(book_fish.begin(), book_fish.end());
    pages.insert(pages.end(), book_oddments.begin(), book_oddments.end());
    for (const SpeciesCode code : pages) {
        SCOPED_TRACE(code);
        const SizeRange range = size_range_of(code);
        const BookSummary before;
        // One place for each length from the least to the greatest, both ends included, hence the
        // + 1.
        ASSERT_EQ(before.facts(code).sizes.size(),
                  static_cast<std::size_t>(range.greatest - range.least + 1));
        // Three of the six lengths are at or below the least and three at or above the greatest.
        // Each end of the chart must therefore hold 3, and the sum of 6 shows that nothing was
        // dropped or put in between.
        const BookSummary book = summary_of({
            catch_of(code, range.least - 1),
            catch_of(code, 0),
            catch_of(code, range.least),
            catch_of(code, range.greatest),
            catch_of(code, range.greatest + 1),
            catch_of(code, 9999),
        });
        const std::vector<int>& sizes = book.facts(code).sizes;
        // With a single length both ends are the same place, so all six catches fall into it and
        // the checks for two ends would not hold.
        if (range.least == range.greatest) {
            EXPECT_EQ(sizes, std::vector<int>{6});
            continue;
        }
        EXPECT_EQ(sizes.front(), 3);
        EXPECT_EQ(sizes.back(), 3);
        EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), 6);
    }
    // The big kasago's lengths on kasago's chart.
    const SizeRange kasago_range = size_range_of(kasago);
    // The big kasago is charted on the range of kasago, so the greatest length of that range must
    // fall in its last place.
    const BookSummary book = summary_of({catch_of(kasagotokudai, kasago_range.greatest)});
    EXPECT_EQ(book.facts(kasago).sizes.back(), 1);
}

// Every length a catch of a book's fish can have: a length its size rules give (the big kasago's with
// kasago's), lengthened to the least a hook holds, whichever hook is on when it is landed.
TEST(BookSizeRange, EveryBookFishCoversEveryLengthTheGameGives) {
    // The largest minimum over the hooks: a short fish may be lengthened to this, so a chart has
    // to reach at least that far.
    int longest_hook_minimum = 0;
    for (HookCode hook = hook_first; hook <= hook_last; ++hook)
        longest_hook_minimum = std::max(longest_hook_minimum, hook_minimum_cm(hook));
    for (const SpeciesCode fish : book_fish) {
        SCOPED_TRACE(fish);
        // Starting values that any row replaces. If no row matches, least stays above greatest and
        // the assertion after the loop stops the test.
        int least = 1 << 30, greatest = 0;
        for (const SizeRow& row : all_size_rows()) {
            // Takes the rows of this fish, and for kasago those of the big kasago too, since both
            // share one page.
            if (row.species != fish && !(fish == kasago && row.species == kasagotokudai)) continue;
            least = std::min(least, row.least);
            greatest = std::max(greatest, row.greatest);
        }
        ASSERT_LE(least, greatest) << "no size rule for a book fish";
        const SizeRange range = size_range_of(fish);
        EXPECT_EQ(range.least, least);
        // Only the upper end can be moved by a hook. If the rules ended at 25 cm and a hook held
        // 30 at least, the range would have to end at 30.
        EXPECT_EQ(range.greatest, std::max(greatest, longest_hook_minimum));
    }
    EXPECT_EQ(size_range_of(kasagotokudai), size_range_of(kasago));
}

TEST(BookDayNumber, CountsDaysFromTheFirstOf1970) {
    struct Case {
        int year, month, day, number;
    };
    // Worked out apart from the game (Python's datetime.date).
    const Case cases[] = {
        {1970, 1, 1, 0},      {1969, 12, 31, -1},      {2000, 2, 29, 11016}, {2000, 3, 1, 11017},
        {1900, 3, 1, -25508}, {1600, 2, 29, -135081},  {1, 1, 1, -719162},   {2024, 12, 31, 20088},
        {2027, 1, 5, 20823},  {9999, 12, 31, 2932896},
    };
    for (const Case& c : cases)
        EXPECT_EQ(day_number(c.year, c.month, c.day), c.number) << c.year << "-" << c.month << "-" << c.day;
    // The time of day plays no part: the last second of a day has the same number as the date
    // alone.
    EXPECT_EQ(day_number(LocalDateTime{2027, 1, 5, 23, 59, 59}), 20823);
}

TEST(BookDayNumber, EveryDayFollowsTheDayBefore) {
    const auto days_in = [](int year, int month) {
        constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The span 1896 to 2104 holds 1900 and 2100, which are common years, and 2000, which is a
        // leap year, so each branch of the rule is used.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : days[month - 1];
    };
    // The start comes from day_number itself, so this walk proves only that each day is one more
    // than the day before; the fixed numbers of the test above tie the count to real dates.
    int expected = day_number(1896, 1, 1);
    for (int year = 1896; year <= 2104; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= days_in(year, month); ++day, ++expected)
                ASSERT_EQ(day_number(year, month, day), expected) << year << "-" << month << "-" << day;
}

// --- the book's reading of the journal ---

class FishBookReading : public ::testing::Test {
  protected:
    TempFolder folder;
    RecordingKit kit{folder.path()};
    // One book for the whole test, so that a second refresh can go on from where the first
    // stopped.
    JournalBook book;

    // The assertion returns only from this helper when it fails; the test goes on, already marked
    // as failed.
    void append(const JournalEntry& e) { ASSERT_TRUE(append_journal_entry(kit, e)); }
    std::string journal() const { return folder.read("journal.txt"); }
    void write(std::string_view bytes) { folder.write("journal.txt", bytes); }
    // What a newly started game would show: another book that has read nothing, on a kit for the
    // same folder.
    BookSummary fresh_reading() {
        JournalBook other;
        RecordingKit other_kit(folder.path());
        other.refresh(other_kit);
        return other.summary();
    }
};

// The two bream differ in hour and size but their lines are equally long, which the test of
// appended records needs.
const JournalEntry first_bream = catch_of(kurodai, 45, jan5(6), "port.jpg", bait_okiami, time_day);
const JournalEntry second_bream = catch_of(kurodai, 41, jan5(7), "port.jpg", bait_okiami, time_day);
const JournalEntry rockfish = catch_of(mebaru, 23, jan6(20), "pier.jpg", bait_aoisome, time_night);

TEST_F(FishBookReading, OnlyWhatWasAppendedIsReadAgain) {
    std::vector<JournalEntry> kept = {first_bream, second_bream};
    // Forty records after the second one put it far from the end of what will have been read,
    // where a change would be noticed.
    kept.insert(kept.end(), 40, rockfish);
    for (const JournalEntry& e : kept) append(e);
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), summary_of(kept)));

    // The second record changed in its place, far from both ends of what was read (which tell a
    // journal replaced): a reading that started over would count the changed one.
    const std::string first_line = format_journal_record(first_bream);
    // 99 has as many digits as 41, so the changed line is exactly as long and the records after it
    // keep their places.
    const std::string changed =
        format_journal_record(catch_of(kurodai, 99, jan5(7), "port.jpg", bait_okiami, time_day));
    const std::string before = journal();
    // Makes sure the bytes about to be replaced are the second record and nothing else; compare
    // gives 0 when they are equal.
    ASSERT_EQ(before.compare(first_line.size(), changed.size(), format_journal_record(second_bream)), 0);
    write(first_line + changed + before.substr(first_line.size() + changed.size()));
    append(rockfish);
    kept.push_back(rockfish);
    book.refresh(kit);
    // kept still holds the 41 cm bream, so matching it proves the changed record was not read
    // again. Had it been, the biggest would be 99 and not 45.
    EXPECT_TRUE(same_book(book.summary(), summary_of(kept)));
    EXPECT_EQ(book.summary().facts(kurodai).biggest->size_cm, 45);

    book.refresh(kit);  // nothing new
    EXPECT_TRUE(same_book(book.summary(), summary_of(kept)));
    EXPECT_TRUE(kit.messages().empty());
}

TEST_F(FishBookReading, ARecordBeingWrittenIsReadOnceItIsWhole) {
    const std::string bream_line = format_journal_record(first_bream);
    const std::string rockfish_line = format_journal_record(rockfish);
    // The first 25 bytes end inside the spot name: 2 for the version and its tab, 19 for the date,
    // 1 more tab and 3 letters. With no line break the line is unfinished, so it is neither read
    // nor counted as unreadable.
    write(bream_line + rockfish_line.substr(0, 25));
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), summary_of({first_bream})));
    write(bream_line + rockfish_line);
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), summary_of({first_bream, rockfish})));
    EXPECT_TRUE(kit.messages().empty()) << "a record half written is nothing lost";
}

TEST_F(FishBookReading, AJournalClearedOrReplacedIsReadFromItsStart) {
    append(first_bream);
    append(second_bream);
    book.refresh(kit);

    // clear_journal asks before it empties the file, so the Yes has to be waiting in the kit
    // first.
    kit.answer_messages({MessageAnswer::yes});
    clear_journal(kit);
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), BookSummary{}));
    // The cleared journal must be followed from its new start: a position kept from before would
    // lie past this one record and miss it.
    append(rockfish);
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), summary_of({rockfish})));

    // Another journal put in its place, longer than the one read.
    const std::string other = format_journal_record(second_bream) + format_journal_record(first_bream) +
                              format_journal_record(rockfish);
    ASSERT_TRUE(replace_file_atomically(folder.file("journal.txt"), other));
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), summary_of({second_bream, first_bream, rockfish})));

    // With the file gone the book is empty again, and reading must not leave a new file behind.
    std::filesystem::remove(folder.file("journal.txt"));
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), BookSummary{}));
    EXPECT_FALSE(std::filesystem::exists(folder.file("journal.txt"))) << "the book creates no journal";
    EXPECT_EQ(kit.messages().size(), 1u) << "only the question";
}

// A journal copied from another machine, or a copy put back, begins as the one read did: what it
// holds past its first record is its own all the same.
TEST_F(FishBookReading, AJournalReplacedByOneBeginningTheSameIsReadFromItsStart) {
    append(first_bream);
    append(second_bream);
    book.refresh(kit);
    // The first record is the same and the journal is longer, so neither the beginning nor the
    // size gives the change away; it differs where the earlier reading ended.
    const std::string other = format_journal_record(first_bream) + format_journal_record(rockfish) +
                              format_journal_record(rockfish) + format_journal_record(rockfish);
    ASSERT_TRUE(replace_file_atomically(folder.file("journal.txt"), other));
    book.refresh(kit);
    // Compared both with a new reading of the file and with the entries themselves, so an error
    // shared by both readings would still show.
    EXPECT_TRUE(same_book(book.summary(), fresh_reading()));
    EXPECT_TRUE(same_book(book.summary(), summary_of({first_bream, rockfish, rockfish, rockfish})));
}

TEST_F(FishBookReading, RecordsThatDoNotReadAreToldOnceARun) {
    // The broken line stands between two records, to show that reading goes on behind it.
    write(format_journal_record(first_bream) + "garbage\n" + format_journal_record(second_bream));
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), summary_of({first_bream, second_bream})));
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text,
              "釣り日誌\"journal.txt\"に読めない記録がありました。\n読めなかった記録の数：1");
    EXPECT_EQ(kit.messages()[0].caption, "Kelvara");
    EXPECT_EQ(kit.messages()[0].buttons, MessageButtons::ok);

    // What was read stays as it was and more is added, so the book goes on from its place. It
    // finds a second broken line there but has already told this run.
    write(journal() + "more garbage\n" + format_journal_record(rockfish));
    book.refresh(kit);
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), summary_of({first_bream, second_bream, rockfish})));
    EXPECT_EQ(kit.messages().size(), 1u);

    // The next run tells again.
    JournalBook next_run;
    next_run.refresh(kit);
    ASSERT_EQ(kit.messages().size(), 2u);
    EXPECT_EQ(kit.messages()[1].text,
              "釣り日誌\"journal.txt\"に読めない記録がありました。\n読めなかった記録の数：2");
}

TEST_F(FishBookReading, AJournalTooLargeIsToldOnceAndTheBookIsEmpty) {
    append(first_bream);
    book.refresh(kit);
    // The file is stretched to one byte over the limit, its first record still in place. The
    // reader refuses the whole of it, and the book must empty itself instead of keeping the bream
    // it had read.
    std::filesystem::resize_file(folder.file("journal.txt"), JournalReader::max_bytes + 1);
    book.refresh(kit);
    // A second refresh meets the same file and must not repeat the message.
    book.refresh(kit);
    EXPECT_TRUE(same_book(book.summary(), BookSummary{}));
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text, "釣り日誌\"journal.txt\"が大きすぎるため、読み込めませんでした。");
}

}  // namespace
}  // namespace kelvara
