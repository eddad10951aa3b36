// The game's entry: the real window kit and the program.

#include "app/program.h"
#include "platform/gtk_kit.h"

int main() {
    kelvara::GtkKit kit;
    return kelvara::Program(kit).run();
}
