// The options that survive a restart. Values are read by their leading number; one that does not
// fit its range is ignored and the option keeps its start value (the menu its resource mark).

#include "app/settings.h"

#include <string>

#include "app/menu_commands.h"
#include "app/resources.h"
#include "platform/leading_number.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

namespace kelvara {
namespace {

int read_int(const std::string& file, std::string_view section, std::string_view key, std::string_view fallback) {
    return leading_int(read_profile_string(file, section, key, fallback));
}

// A text whose leading number is 0 because it is written as one ("0", " 0", "-0"), not because it
// holds no number at all.
bool reads_as_zero(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i != std::string_view::npos && (text[i] == '+' || text[i] == '-')) ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9' && leading_int(text) == 0;
}

}  // namespace

std::string settings_file(Kit& kit) { return kit.folders().settings_file; }

bool store_settings(Kit& kit, std::span<const ProfileEntry> entries) {
    const std::string file = settings_file(kit);
    return prepare_record_file(kit.folders(), file) && write_profile_strings(file, entries);
}

void load_settings(Kit& kit, GameGlobals& g) {
    const std::string file = settings_file(kit);

    if (const int v = read_int(file, "AtariFrequency", "atari_frequency", "3"); v >= 1 && v <= 5) {
        g.atari_frequency = v;
    }
    if (const int v = read_int(file, "HitProbability", "hit_probability", "0"); v >= -2 && v <= 2) {
        g.hit_probability = v;
    }
    // Text that is no number reads as 0, which switches an option off.
    if (const int v = read_int(file, "Option", "batelost_flag", "1"); v == 0 || v == 1) {
        g.batelost_flag = v;
    }
    if (const int v = read_int(file, "Option", "indicator_flag", "1"); v == 0 || v == 1) {
        g.indicator_flag = v;
    }
    // Sound is the one option a stray value cannot switch off: only 0 silences the game.
    const std::string sound = read_profile_string(file, "Option", "sound_flag", "1");
    g.sound_flag = reads_as_zero(sound) ? 0 : 1;
    // The pad's rumble likewise: only 0 stills it.
    const std::string vibration = read_profile_string(file, "Option", "vibration_flag", "1");
    g.vibration_flag = reads_as_zero(vibration) ? 0 : 1;
    // "DAYLIGHT", the default, reads as 0: no fishing time chosen yet, and the day it is.
    if (const int v = read_int(file, "FishingPoint", "background_effect", "DAYLIGHT");
        v >= time_day && v <= time_auto_cycle) {
        g.time_mode = v;
        if (v == time_auto_cycle) g.auto_cycle_tick = read_int(file, "FishingPoint", "background_time", "0");
    }
}

void save_settings(Kit& kit, const GameGlobals& g) {
    // One write for all nine: a program killed or a disk filled in the middle leaves the options of
    // one run, never some of each.
    const std::string frequency = std::to_string(g.atari_frequency);
    const std::string hit = std::to_string(g.hit_probability);
    const std::string bait_lost = std::to_string(g.batelost_flag);
    const std::string indicator = std::to_string(g.indicator_flag);
    const std::string sound = std::to_string(g.sound_flag);
    const std::string vibration = std::to_string(g.vibration_flag);
    const std::string effect = std::to_string(g.time_mode);
    const std::string cycle = std::to_string(g.auto_cycle_tick);
    const ProfileEntry entries[] = {
        {"AtariFrequency", "atari_frequency", frequency},
        {"HitProbability", "hit_probability", hit},
        {"Option", "batelost_flag", bait_lost},
        {"Option", "indicator_flag", indicator},
        {"Option", "sound_flag", sound},
        {"Option", "vibration_flag", vibration},
        {"FishingPoint", "background", g.background_name},
        {"FishingPoint", "background_effect", effect},
        {"FishingPoint", "background_time", cycle},
    };
    store_settings(kit, entries);
}

}  // namespace kelvara
