#pragma once

// The program: start-up, one pass of the main loop per displayed frame, and the two ways it ends.
// Each pass lets the kit pump window messages (menu commands and the dialog run there), reads the
// tick's input once, then draws exactly one screen: the catch screen, the fish book, the cooler view
// or the fishing frame.

#include "app/menu_marks.h"
#include "app/resources.h"
#include "game/fishing_game.h"
#include "game/globals.h"
#include "platform/kit.h"
#include "records/catch_screen.h"
#include "records/fish_book.h"
#include "scene/rumble_cues.h"
#include "scene/sound_cues.h"

namespace kelvara {

constexpr std::string_view window_title = "Kelvara Ver1.00";
constexpr int window_icon_id = 101;

enum class PassEnd { go_on, escape };

class Program {
public:
    explicit Program(Kit& kit_) : kit(kit_), game(globals), sounds(kit_), rumbles(kit_) {}

    // Runs the whole program: start-up, the loop and the end. −1 when the kit cannot start, else 0.
    int run();

    // Start-up up to the main loop. −1 when the kit cannot start (nothing else is done then).
    int start();
    // One pass of the main loop after the message pump.
    PassEnd run_pass();
    // The end by Escape: the settings are saved and a catch still on the catch screen is recorded.
    void save_and_record();
    // The end common to every way out: the dialog is destroyed and the kit shut down.
    void shut_down();

    Kit& kit;
    GameGlobals globals;
    FishingGame game;
    CoolerView cooler;
    JournalBook journal;
    BookPages book;
    SoundCues sounds;
    RumbleCues rumbles;

private:
    // The pass itself: one screen drawn and shown from the tick's input, and its keys acted on.
    PassEnd show_one_screen(TickInput in);
    // Shows the frame drawn, the menu's marks in step with the variables.
    void present();
    // The fish book's pass: its page drawn, turned by the tick's input; true once the player leaves it.
    bool show_book(const TickInput& in);

    // What the last pass read held, so that a key or a button acts as it goes down: one held from
    // the screen before does nothing on the next (the Escape that left the book does not end the
    // game on the cooler view it goes back to).
    bool book_shown_ = false;
    bool escape_spent_ = false;
    bool shift_held_ = false;
    int buttons_held_ = 0;

    MenuMarks marks_{main_menu()};
    // Set by "閉じる" inside the message pump: no command and no frame runs after it.
    bool closing_ = false;
};

}  // namespace kelvara
