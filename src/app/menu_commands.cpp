#include "app/menu_commands.h"

namespace kelvara {

void on_menu_command(FishingGame&, int) {}

}  // namespace kelvara
