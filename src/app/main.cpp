// The game's entry: where its files are, the player's language, the real window kit and the program.

#include "app/program.h"
#include "platform/game_folders.h"
#include "platform/language.h"
#include "platform/paths.h"
#if defined(_WIN32)
#include "platform/windows/win32_kit.h"
using DesktopKit = kelvara::Win32Kit;
#elif defined(__EMSCRIPTEN__)
#include "app/page_transfers.h"
#include "platform/web/web_kit.h"
using DesktopKit = kelvara::WebKit;
#else
#include "platform/linux/gtk_kit.h"
using DesktopKit = kelvara::GtkKit;
#endif

int main() {
    // Whatever the game sets in its own environment is set first, while the process has one thread: a
    // change made once a library runs a thread of its own could free the environment under a getenv
    // there. The language (LANGUAGE for GTK's own texts) is set next, and the kit opens the display
    // before anything of it starts a thread.
    DesktopKit::prepare_process();
#ifdef __EMSCRIPTEN__
    // The page has put the game's files and the player's restored records where its kit says.
    kelvara::GameFolders folders = DesktopKit::page_folders();
#else
    kelvara::GameFolders folders = kelvara::choose_game_folders(
        kelvara::executable_path(), KELVARA_INSTALLED_GAME_FOLDER, kelvara::player_folders_of_process());
#endif
    // The English catalogue lives in the game folder, beside res/.
    kelvara::speak(kelvara::language_from_environment(), folders.game + "/locale");
    DesktopKit kit(std::move(folders));
#ifdef __EMSCRIPTEN__
    kelvara::add_page_transfers(kit);
#endif
    return kelvara::Program(kit).run();
}
