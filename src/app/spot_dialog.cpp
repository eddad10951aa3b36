#include "app/spot_dialog.h"

#include <string>

namespace kelvara {

void spot_dialog_proc(FishingGame&, int) {}

void assign_water_depth(Kit&, GameGlobals&) {}

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > GameGlobals::max_background_name)
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

void load_spot_picture(Kit& kit, GameGlobals& g) {
    g.background_image =
        is_plain_file_name(g.background_name) ? kit.load_image("background\\" + g.background_name) : no_image;
}

}  // namespace kelvara
