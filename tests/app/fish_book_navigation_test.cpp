// The fish book as the main loop shows it: opened from the menu and from the cooler view, turned by
// every hand the game is played with, and left back to the screen it was opened over, the key that
// left it doing nothing more there.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/program.h"
#include "game/codes.h"
#include "records/catch_log.h"
#include "records/fish_book.h"
#include "records/journal.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

// Drives a whole Program through a recording kit: the helpers set input on the kit and run passes
// of the main loop, and the tests then check the page, the open-screen flags and the journal. The
// kit is built on the folder's path and the program on the kit, so these members must stay
// declared in that order. Tables of lambdas let one test body serve several input devices, with a
// fresh Game for each so that no page or held key carries over.
struct Game {
    TempFolder folder;
    RecordingKit kit{folder.path()};
    Program program{kit};

    Game() {
        // EXPECT rather than ASSERT, because gtest's fatal checks return from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(program.start(), 0);
        kit.set_date_time({2027, 1, 5, 9, 30, 0});
    }
    // The pump comes first so that a menu choice queued on the kit has run before the pass.
    PassEnd pass() {
        kit.pump_messages();
        return program.run_pass();
    }
    GameGlobals& g() { return program.globals; }
    // The ASSERT returns from this helper only: after a failure the calling test still carries on.
    void open_book_from_menu() {
        kit.choose_menu(command::open_book);
        pass();
        ASSERT_EQ(g().book_open, 1);
    }
    // Aims at the middle of the rectangle, so {300, 300, 10, 10} is clicked at (305, 305). The
    // second pass, with the button up, lets the next click count as a new press.
    void click(ScreenRect where) {
        kit.set_mouse(where.x + where.width / 2, where.y + where.height / 2);
        kit.set_buttons(button::left);
        pass();
        kit.set_buttons(0);
        pass();
    }
    void press_key(int code) {
        kit.set_key(code, true);
        pass();
        kit.set_key(code, false);
        pass();
    }
    // The second pass still reports pad 1, now with no buttons down, so the game sees a release
    // and not a pad that has gone.
    void press_pad(unsigned buttons) {
        PadState pad;
        pad.id = 1;
        pad.buttons = buttons;
        kit.set_pads({pad});
        pass();
        kit.set_pads({PadState{.id = 1}});
        pass();
    }
};

// --- turning ---

struct Hand {
    const char* name;
    std::function<void(Game&)> forward, back;
};

const Hand hands[] = {
    {"the arrow keys", [](Game& t) { t.press_key(key::right); }, [](Game& t) { t.press_key(key::left); }},
    {"the arrow keys up and down", [](Game& t) { t.press_key(key::down); }, [](Game& t) { t.press_key(key::up); }},
    {"the d-pad", [](Game& t) { t.press_pad(pad_button::dpad_right); },
     [](Game& t) { t.press_pad(pad_button::dpad_left); }},
    {"the wheel",
     [](Game& t) {
         // A negative notch turns forward. A notch has no release, so one pass is enough.
         t.kit.turn_wheel(-1);
         t.pass();
     },
     [](Game& t) {
         t.kit.turn_wheel(1);
         t.pass();
     }},
    {"the arrow buttons", [](Game& t) { t.click(book_next_button); }, [](Game& t) { t.click(book_previous_button); }},
    {"a click on a page", [](Game& t) { t.click(book_right_page); }, [](Game& t) { t.click(book_left_page); }},
};

TEST(FishBookNavigation, EveryHandTurnsThePagesAndStopsAtBothEnds) {
    for (const Hand& hand : hands) {
        Game t;
        t.open_book_from_menu();
        hand.back(t);
        EXPECT_EQ(t.program.book.page(), book_cover_page) << hand.name << ": nothing before the cover";
        hand.forward(t);
        EXPECT_EQ(t.program.book.page(), 1) << hand.name;
        hand.forward(t);
        // Two turns forward and one back must land on page 1 again, which shows that a back turn
        // moves exactly one page.
        hand.back(t);
        EXPECT_EQ(t.program.book.page(), 1) << hand.name;
        // From page 1 the last page is book_page_count - 2 turns away, so the final four turns
        // push against the end.
        for (int i = 0; i < book_page_count + 2; ++i) hand.forward(t);
        EXPECT_EQ(t.program.book.page(), book_page_count - 1) << hand.name << ": nothing after the last page";
        EXPECT_EQ(t.g().book_open, 1) << hand.name;
    }
}

TEST(FishBookNavigation, AKeyHeldRepeatsAsKeysDo) {
    Game t;
    t.open_book_from_menu();
    t.kit.set_key(key::right, true);
    for (int tick = 0; tick < 30; ++tick) t.pass();
    t.kit.set_key(key::right, false);
    t.pass();
    // One page as it goes down, then after a pause a page every few ticks.
    EXPECT_GT(t.program.book.page(), 1);
    // Pages 2 to 9 pass: without repeats the book would stay on page 1, while the exact pause and
    // rate are left open.
    EXPECT_LT(t.program.book.page(), 10);
}

// --- leaving ---

struct Leave {
    const char* name;
    std::function<void(Game&)> press;
};

const Leave ways_back[] = {
    {"Escape", [](Game& t) { t.press_key(key::escape); }},
    {"a pad's B", [](Game& t) { t.press_pad(pad_button::b); }},
    {"the back card", [](Game& t) { t.click(book_back_button); }},
};

TEST(FishBookNavigation, EveryWayBackReturnsToTheScreenItWasOpenedOver) {
    for (const Leave& way : ways_back) {
        {
            Game t;
            t.open_book_from_menu();
            way.press(t);
            EXPECT_EQ(t.g().book_open, 0) << way.name;
            EXPECT_EQ(t.g().cooler_view_open, 0) << way.name << ": back to fishing";
        }
        {
            Game t;
            t.g().cooler_view_open = 1;
            // One pass with the cooler open and Shift still up, so that the Shift that follows is
            // a fresh press.
            t.pass();
            t.press_key(key::left_shift);
            ASSERT_EQ(t.g().book_open, 1) << way.name;
            way.press(t);
            EXPECT_EQ(t.g().book_open, 0) << way.name;
            EXPECT_EQ(t.g().cooler_view_open, 1) << way.name << ": back to the cooler";
        }
    }
}

TEST(FishBookNavigation, TheEscapeThatLeftTheBookDoesNotEndTheGame) {
    for (const int cooler : {0, 1}) {
        Game t;
        // Set before the book is opened, so that in the second round the book lies over the
        // cooler.
        t.g().cooler_view_open = cooler;
        t.open_book_from_menu();
        t.kit.set_key(key::escape, true);
        // A single unbroken press: it closes the book, and for the rest of the 20 passes it must
        // not reach the screen below as a second Escape.
        for (int tick = 0; tick < 20; ++tick) EXPECT_EQ(t.pass(), PassEnd::go_on) << "tick " << tick;
        EXPECT_EQ(t.g().book_open, 0);
        t.kit.set_key(key::escape, false);
        // This pass sees the key up; without it the next press would look like the same one still
        // held.
        t.pass();
        // Pressed again, it ends the game as it always did.
        t.kit.set_key(key::escape, true);
        EXPECT_EQ(t.pass(), PassEnd::escape) << "from the " << (cooler ? "cooler" : "fishing");
    }
}

// --- opening ---

TEST(FishBookNavigation, TheCoolerOpensTheBookByItsCardOrAFreshShift) {
    {
        Game t;
        t.g().cooler_view_open = 1;
        t.pass();
        t.click(cooler_book_button);
        EXPECT_EQ(t.g().book_open, 1) << "the card";
    }
    {
        Game t;
        t.g().cooler_view_open = 1;
        t.pass();
        t.press_pad(pad_button::y);
        EXPECT_EQ(t.g().book_open, 1) << "a pad's Y";
    }
    {
        // The Shift that opened the cooler from the catch screen, still held, opens nothing more.
        Game t;
        t.g().catch_screen_open = 1;
        t.g().hooked_species = mebaru;
        t.g().catch_size = 20;
        t.kit.set_key(key::left_shift, true);
        // Shift acts on both screens: it takes the catch screen to the cooler, and the cooler to
        // the book. Ten passes give a held key time to go one screen too far.
        for (int tick = 0; tick < 10; ++tick) t.pass();
        EXPECT_EQ(t.g().cooler_view_open, 1);
        EXPECT_EQ(t.g().book_open, 0);
        t.kit.set_key(key::left_shift, false);
        t.pass();
        t.press_key(key::left_shift);
        EXPECT_EQ(t.g().book_open, 1) << "pressed anew";
    }
    {
        // A click elsewhere on the cooler does nothing.
        Game t;
        t.g().cooler_view_open = 1;
        t.pass();
        t.click(ScreenRect{300, 300, 10, 10});
        EXPECT_EQ(t.g().book_open, 0);
    }
}

TEST(FishBookNavigation, OpeningTheBookFromTheCatchScreenKeepsTheCatchAndShowsIt) {
    Game t;
    t.g().catch_screen_open = 1;
    t.g().hooked_species = kurodai;
    t.g().catch_size = 41;
    t.g().bait = bait_kani;
    t.g().catch_story.bait = bait_kani;
    t.open_book_from_menu();
    EXPECT_EQ(t.g().catch_screen_open, 0);
    EXPECT_EQ(t.g().hooked_species, none);
    const CatchFacts& facts = t.program.journal.summary().facts(kurodai);
    EXPECT_EQ(facts.count, 1);
    // Fatal, since the lines below dereference biggest.
    ASSERT_TRUE(facts.biggest);
    EXPECT_EQ(facts.biggest->size_cm, 41);
    EXPECT_EQ(facts.biggest->bait, bait_kani);
    // The nine characters are the species code and the size, each with its newline; whatever
    // follows them in the file is not checked.
    EXPECT_EQ(t.folder.read("data.kvr").substr(0, 9), "50004\n41\n");
}

TEST(FishBookNavigation, TheBookReadsWhatWasKeptSinceItWasLastOpen) {
    Game t;
    t.open_book_from_menu();
    EXPECT_EQ(t.program.journal.summary().kept(), 0);
    // The book must be closed and opened again around the new catch: a summary read only at the
    // first opening would still count none.
    t.press_key(key::escape);
    t.g().catch_screen_open = 1;
    t.g().hooked_species = mebaru;
    t.g().catch_size = 18;
    t.press_key(key::space);
    t.open_book_from_menu();
    EXPECT_EQ(t.program.journal.summary().facts(mebaru).count, 1);
    // The day is the one the Game constructor sets on the kit's clock.
    EXPECT_EQ(t.program.journal.summary().kept_on(day_number(2027, 1, 5)), 1);
}

}  // namespace
}  // namespace kelvara
