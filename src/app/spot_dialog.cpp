#include "app/spot_dialog.h"

#include <string>

#include "app/settings.h"
#include "platform/leading_number.h"
#include "platform/profile_file.h"

namespace kelvara {

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > GameGlobals::max_background_name)
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == '=' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

void load_spot_picture(Kit& kit, GameGlobals& g) {
    g.background_image =
        is_plain_file_name(g.background_name) ? kit.load_image("background\\" + g.background_name) : no_image;
}

void fill_spot_list(Kit& kit) {
    const auto names = kit.list_folder("background");
    if (!names) return;
    kit.spot_list_clear();
    // Names that could never be opened as a spot are not offered.
    for (const std::string& name : *names)
        if (is_plain_file_name(name)) kit.spot_list_add(name);
}

void apply_spot_choice(Kit& kit, GameGlobals& g) {
    const int selected = kit.spot_list_selection();
    if (selected < 0) return;  // nothing chosen: the dialog stays open
    g.background_name = kit.spot_list_text(selected);
    kit.show_spot_dialog(false);
    kit.delete_image(g.background_image);
    load_spot_picture(kit, g);
    g.spot_changed = 1;
    assign_water_depth(kit, g);
}

void spot_dialog_proc(Kit& kit, GameGlobals& g, int control) {
    if (control == dialog_apply) apply_spot_choice(kit, g);
    if (control == dialog_cancel) kit.show_spot_dialog(false);
}

std::string depth_key(std::string_view spot) {
    // Keys are read with their blanks trimmed, so the first character after them is what counts.
    const auto first = spot.find_first_not_of(" \t");
    if (first != std::string_view::npos && (spot[first] == '[' || spot[first] == ';' || spot[first] == '"'))
        return "\"" + std::string(spot) + "\"";
    return std::string(spot);
}

void assign_water_depth(Kit& kit, GameGlobals& g) {
    // 2.0 to 15.9 m in tenths, each as likely; drawn every time, even for a spot that has its depth.
    constexpr double shallowest = 2.0, deepest = 15.9;
    std::string depth;
    do {
        const int metres = kit.random_upto(15);
        const int tenths = kit.random_upto(9);
        depth = std::to_string(metres) + "." + std::to_string(tenths);
    } while (leading_double(depth) < shallowest);

    const std::string file = settings_file(kit);
    const std::string key = depth_key(g.background_name);
    constexpr std::string_view missing = "\n";  // no stored value holds a line break
    std::string stored = read_profile_string(file, "Suishin", key, missing);
    // A name kept in quotes now was kept as it stands before, where the file could read it back.
    if (stored == missing && key != g.background_name)
        stored = read_profile_string(file, "Suishin", g.background_name, missing);
    // A stored depth no draw gives (a hand-edited or damaged file: 0.5, −15.5, 1e20, text read as 0)
    // would make a spot where the rig never reaches fishing depth, and be written back on every visit:
    // it counts as missing, and the fresh depth takes its place.
    const double kept = leading_double(stored);
    if (stored == missing || !(kept >= shallowest && kept <= deepest)) stored = depth;
    g.water_depth = leading_double(stored);
    const ProfileEntry entry{"Suishin", key, stored};
    store_settings(kit, std::span(&entry, 1));
}

}  // namespace kelvara
