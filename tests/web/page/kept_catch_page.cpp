// The game as the page runs it (app/main.cpp's browser entry: the real Program on the real WebKit,
// with the page's transfers), for the page tests that play it with real input (kept_catch_test.py,
// journal_test.py, book_test.py). After every pass it shows the page what a player reads off the rod
// and the screen (a nibble, a fish on, a tired fish, the catch screen, the cooler, the fish book and
// its page) as window.gameState, so that a test knows when to strike, wind and lift, and where the
// player stands, without guessing from the pictures. Nothing else differs from the game: its own
// records, menus and drawing.

#include <emscripten/emscripten.h>

#include <cstdio>

#include "app/page_transfers.h"
#include "app/program.h"
#include "platform/language.h"
#include "platform/web/web_kit.h"

namespace kelvara::testing {
namespace {

EM_JS(void, show_state, (const char* json), { window.gameState = JSON.parse(UTF8ToString(json)); });

// The state after a pass, numbered by its pass so that the test can tell one tick from the next:
// the tackle and options the menu bar set, where the bait is, the nibble, the fish on and its fight,
// the catch, and the full screens open (the cooler, the book at its page).
void show_pass(long pass, const Program& program) {
    const FishingGame& game = program.game;
    const GameGlobals& g = program.globals;
    char json[768];
    std::snprintf(json, sizeof json,
                  "{\"pass\": %ld, \"hook\": %d, \"sinker\": %d, \"bait\": %d, \"atari_frequency\": %d,"
                  " \"hit_probability\": %d, \"batelost_flag\": %d, \"water_depth\": %.17g,"
                  " \"sinker_depth\": %.17g, \"strike_window\": %d, \"hooked\": %d, \"fight_state\": %d,"
                  " \"rod_angle\": %.17g, \"catch_screen_open\": %d, \"hooked_species\": %d,"
                  " \"catch_size\": %d, \"cooler_view_open\": %d, \"book_open\": %d, \"book_page\": %d}",
                  pass, g.hook, g.sinker, g.bait, g.atari_frequency, g.hit_probability, g.batelost_flag,
                  g.water_depth, game.sinker_depth, game.strike_window, game.hooked, game.fight_state,
                  game.rod_angle, g.catch_screen_open, g.hooked_species, g.catch_size, g.cooler_view_open,
                  g.book_open, program.book.page());
    show_state(json);
}

// Program::run's loop, the state shown after each pass. The test never chooses "閉じる": the program
// keeps to itself that it was chosen, and this loop would go on past it.
int run() {
    WebKit::prepare_process();
    GameFolders folders = WebKit::page_folders();
    speak(language_from_environment(), folders.game + "/locale");
    WebKit kit(std::move(folders));
    add_page_transfers(kit);
    Program program(kit);
    if (program.start() == -1) return -1;
    for (long pass = 1; kit.pump_messages() == 0; ++pass) {
        const PassEnd end = program.run_pass();
        show_pass(pass, program);
        if (end == PassEnd::escape) {
            program.save_and_record();
            break;
        }
    }
    program.shut_down();
    return 0;
}

}  // namespace
}  // namespace kelvara::testing

int main() {
    return kelvara::testing::run();
}
