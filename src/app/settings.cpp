#include "app/settings.h"

#include "platform/paths.h"

namespace kelvara {

std::string settings_file(Kit& kit) { return settings_file_for(kit.module_path()); }

void load_settings(Kit&, GameGlobals&) {}

void save_settings(Kit&, const GameGlobals&) {}

}  // namespace kelvara
