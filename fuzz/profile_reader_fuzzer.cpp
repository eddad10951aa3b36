// The settings file as a player or another program may have left it: the input is the whole file.
// Every option is loaded the way start-up loads it, the spot's water depth is looked up, and the
// file is saved and loaded again. Whatever the file holds, each option ends in its range with the
// menu's marks agreeing, a spot keeps its depth, and a save loads back as it was saved.

#include <glib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/menu_marks.h"
#include "app/resources.h"
#include "app/settings.h"
#include "app/spot_dialog.h"
#include "fuzz_support.h"
#include "game/fishing_game.h"
#include "platform/headless_kit.h"
#include "platform/leading_number.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

namespace {

using namespace kelvara;
using kelvara::fuzz::fault;
using kelvara::fuzz::shown;

struct Fixture {
    fuzz::GameFolder folder{false};
    HeadlessKit kit{folder.path()};
    std::string file = settings_file(kit);
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// One value read every way the game reads values.
void check_read(const std::string& file, const std::string& section, const std::string& key) {
    const std::string whole = read_profile_string(file, section, key, "\x01 fallback", std::string::npos);
    if (read_profile_string(file, upper(section), upper(key), "\x01 fallback", std::string::npos) != whole)
        fault("section " + shown(section) + " key " + shown(key) + " reads differently in capitals");
    const bool valid_text = g_utf8_validate(whole.data(), static_cast<gssize>(whole.size()), nullptr);
    for (const std::size_t limit : {std::size_t{1}, std::size_t{5}, std::size_t{127}}) {
        const std::string cut = read_profile_string(file, section, key, "\x01 fallback", limit);
        if (cut.size() > limit || whole.compare(0, cut.size(), cut) != 0)
            fault("value " + shown(whole) + " cut to " + std::to_string(limit) + " bytes reads " +
                  shown(cut));
        // A text cut at its limit keeps whole characters and loses no more than part of one.
        const bool whole_fits = whole.size() <= limit;
        if (valid_text && (!g_utf8_validate(cut.data(), static_cast<gssize>(cut.size()), nullptr) ||
                           (whole_fits ? cut.size() != whole.size() : cut.size() + 3 < limit)))
            fault("value " + shown(whole) + " cut to " + std::to_string(limit) + " bytes reads " +
                  shown(cut));
    }
    (void)leading_int(whole);
    if (!std::isfinite(leading_double(whole)))
        fault("value " + shown(whole) + " reads as a number that is not finite");
}

int marks_in(HeadlessKit& kit, int first, int count, int& marked) {
    int marks = 0;
    for (int command = first; command < first + count; ++command)
        if (kit.menu_checked(command)) ++marks, marked = command;
    return marks;
}

// Each option in its range or at its start value, and the menu showing exactly it.
void check_options(HeadlessKit& kit, const GameGlobals& g, const std::string& file) {
    const GameGlobals start;
    const auto read = [&](std::string_view section, std::string_view key, std::string_view fallback) {
        return leading_int(read_profile_string(file, section, key, fallback));
    };
    const auto expect = [](int v, int low, int high, int start_value) {
        return v >= low && v <= high ? v : start_value;
    };
    const auto check = [&](const char* what, int got, int wanted) {
        if (got != wanted)
            fault(std::string(what) + " loaded as " + std::to_string(got) + ", wanted " +
                  std::to_string(wanted));
    };
    check("atari_frequency", g.atari_frequency,
          expect(read("AtariFrequency", "atari_frequency", "3"), 1, 5, start.atari_frequency));
    check("hit_probability", g.hit_probability,
          expect(read("HitProbability", "hit_probability", "0"), -2, 2, start.hit_probability));
    check("batelost_flag", g.batelost_flag,
          expect(read("Option", "batelost_flag", "1"), 0, 1, start.batelost_flag));
    check("indicator_flag", g.indicator_flag,
          expect(read("Option", "indicator_flag", "1"), 0, 1, start.indicator_flag));
    // Only a text written as the number 0 silences the game; anything else, even no number, is on.
    // The pad's rumble likewise.
    for (const auto& [key, flag] : {std::pair{"sound_flag", g.sound_flag}, std::pair{"vibration_flag", g.vibration_flag}}) {
        const std::string text = read_profile_string(file, "Option", key, "1");
        const std::size_t at = text.find_first_not_of(" \t");
        const std::size_t digit = at != std::string::npos && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
        const bool written_zero = digit < text.size() && text[digit] >= '0' && text[digit] <= '9' &&
                                  leading_int(text) == 0;
        check(key, flag, written_zero ? 0 : 1);
    }
    check("time_mode", g.time_mode,
          expect(read("FishingPoint", "background_effect", "DAYLIGHT"), time_day, time_auto_cycle,
                 start.time_mode));
    check("auto_cycle_tick", g.auto_cycle_tick,
          g.time_mode == time_auto_cycle ? read("FishingPoint", "background_time", "0")
                                         : start.auto_cycle_tick);

    int marked = 0;
    check("marks in the bite-frequency group", marks_in(kit, command::frequency_first, 5, marked), 1);
    check("marked bite frequency", marked, command::frequency_first + g.atari_frequency - 1);
    check("marks in the hit-probability group", marks_in(kit, command::hit_first, 5, marked), 1);
    check("marked hit probability", marked, command::hit_first + g.hit_probability + 2);
    check("bait-lost mark", kit.menu_checked(command::bait_lost_events), g.batelost_flag);
    check("indicator mark", kit.menu_checked(command::indicator), g.indicator_flag);
    check("sound mark", kit.menu_checked(command::sound_effects), g.sound_flag);
    check("rumble mark", kit.menu_checked(command::pad_rumble), g.vibration_flag);
    const int time_marks = marks_in(kit, command::time_day, 6, marked);
    check("marks in the fishing-time group", time_marks, g.time_mode == 0 ? 0 : 1);
    if (g.time_mode != 0) check("marked fishing time", marked, command::time_day + g.time_mode - time_day);
}

GameGlobals load(HeadlessKit& kit) {
    kit.attach_menu(main_menu(), [](int) {});  // the menu as built, with its resource marks
    GameGlobals g;
    load_settings(kit, g);
    MenuMarks(main_menu()).show(kit, g);  // as start-up puts them after reading the settings
    g.background_name = read_profile_string(settings_file(kit), "FishingPoint", "background", "sea.jpg",
                                            GameGlobals::max_background_name);
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    Fixture& f = fixture();
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    fuzz::write_file(f.file, data);

    for (const auto& [section, key] : fuzz::profile_names(data, 4)) check_read(f.file, section, key);

    GameGlobals g = load(f.kit);
    check_options(f.kit, g, f.file);

    // A spot name is never a way out of the spot folder.
    if (is_plain_file_name(g.background_name)) {
        const std::filesystem::path picture =
            game_file_path(f.folder.path(), "background\\" + g.background_name);
        if (picture.parent_path() != std::filesystem::path(f.folder.path()) / "background" ||
            picture.filename() != g.background_name)
            fault("spot name " + shown(g.background_name) + " opens " + shown(picture.string()));
    }

    // The fishing time runs from whatever the file started it at.
    FishingGame game(g);
    for (int tick = 0; tick < 3; ++tick) {
        game.apply_time_of_day();
        if (g.effective_time != 0 && (g.effective_time < time_dusk || g.effective_time > time_night_lamp))
            fault("fishing time in force " + std::to_string(g.effective_time));
    }

    // A spot keeps the depth it has, and looking it up again adds nothing to the file. (A name that can
    // be no spot may draw a new depth each time: no picture is ever drawn for it.)
    const bool spot = is_plain_file_name(g.background_name);
    assign_water_depth(f.kit, g);
    const double depth = g.water_depth;
    const std::string after_first = fuzz::read_file(f.file);
    assign_water_depth(f.kit, g);
    if (!std::isfinite(depth) || !std::isfinite(g.water_depth) || (spot && g.water_depth != depth))
        fault("spot " + shown(g.background_name) + " had depth " + std::to_string(depth) + ", then " +
              std::to_string(g.water_depth));
    // (Stray line ends may be tidied; nothing may be added.)
    if (fuzz::read_file(f.file).size() > after_first.size())
        fault("looking up the depth of spot " + shown(g.background_name) + " again grew the settings file");

    // What is saved loads back as it was.
    save_settings(f.kit, g);
    const GameGlobals again = load(f.kit);
    const auto same = [&](const char* what, const auto& saved, const auto& loaded) {
        if (saved != loaded) fault(std::string("saved ") + what + " loads back differently");
    };
    same("atari_frequency", g.atari_frequency, again.atari_frequency);
    same("hit_probability", g.hit_probability, again.hit_probability);
    same("batelost_flag", g.batelost_flag, again.batelost_flag);
    same("indicator_flag", g.indicator_flag, again.indicator_flag);
    same("sound_flag", g.sound_flag, again.sound_flag);
    same("vibration_flag", g.vibration_flag, again.vibration_flag);
    same("time_mode", g.time_mode, again.time_mode);
    if (g.time_mode == time_auto_cycle) same("background_time", g.auto_cycle_tick, again.auto_cycle_tick);
    if (again.background_name != g.background_name)
        fault("saved spot " + shown(g.background_name) + " loads back as " + shown(again.background_name));
    return 0;
}
