// The game's entry: the player's language, the real window kit and the program.

#include "app/program.h"
#include "platform/gtk_kit.h"
#include "platform/language.h"
#include "platform/paths.h"

int main() {
    // The English catalogue lives in the game folder, beside res/.
    kelvara::speak(kelvara::language_from_environment(), kelvara::folder_of(kelvara::executable_path()) + "/locale");
    kelvara::GtkKit kit;
    return kelvara::Program(kit).run();
}
