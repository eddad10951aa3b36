/*
 * Plays one fixed session against a recording kit and boils it down to an Outcome that is compared
 * whole with the expected one. play sets globals, keys and menu choices between passes and gathers
 * the messages at the end under short names. expect_as_expected then also looks at what is left in
 * the folder, so it must run after play.
 */
#include "faults/unwritable_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/program.h"
#include "app/resources.h"
#include "faults/fault_tools.h"
#include "support/recording_kit.h"

namespace kelvara::testing {

namespace {

// The messages of the game, by a short name.
std::string name_of(std::string_view message) {
    const std::pair<std::string_view, const char*> known[] = {
        {"釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。", "cannot open"},
        {"釣果データファイル\"data.kvr\"を作成できませんでした。", "cannot create"},
        {"釣り日誌\"journal.txt\"に記録できませんでした。クーラーには入れてあります。", "journal not kept"},
        {"釣果データファイル\"data.kvr\"の内容をクリアしますが、\n本当によろしいですか？", "clear?"},
        {"釣果データファイル\"data.kvr\"をオープンできなかったため、データのクリアに失敗しました。",
         "clear failed"},
    };
    for (const auto& [text, name] : known)
        if (message == text) return name;
    // An unlisted message keeps its full text, so a failed comparison shows what it said.
    return "other: " + std::string(message);
}

std::filesystem::path from_utf8(const std::string& path) {
    // The u8string makes the path read as UTF-8; Windows would read a plain narrow string in its
    // code page.
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "messages:\n"
              << o.messages << "log after keeping a catch:\n"
              << o.log_after_keep << "\nwent on: " << o.went_on;
}

Outcome play(const std::string& game_folder) {
    RecordingKit kit(game_folder);
    Program program(kit);
    Outcome outcome;
    if (program.start() != 0) return outcome;
    GameGlobals& g = program.globals;
    bool went_on = true;
    // run_pass stands left of &&, so a pass runs even after an earlier one did not go on, and
    // went_on then stays false.
    const auto pass = [&] { went_on = program.run_pass() == PassEnd::go_on && went_on; };

    g.hooked_species = 50011;
    g.catch_size = 10;
    g.catch_screen_open = 1;
    kit.set_key(key::space, true);
    pass();
    kit.set_key(key::space, false);
    went_on = went_on && g.catch_screen_open == 0;
    std::error_code error;
    if (std::filesystem::is_regular_file(from_utf8(game_folder + "/data.kvr"), error))
        outcome.log_after_keep = read_file(game_folder + "/data.kvr");

    kit.choose_menu(command::open_cooler);
    kit.pump_messages();
    pass();
    if (g.cooler_view_open == 1) {
        kit.set_key(key::space, true);
        pass();
        kit.set_key(key::space, false);
    }
    kit.answer_messages({MessageAnswer::yes});
    kit.choose_menu(command::empty_cooler);
    // Offset 4 from the first frequency must end as atari_frequency 5, checked below.
    kit.choose_menu(command::frequency_first + 4);
    kit.pump_messages();
    program.save_and_record();
    pass();
    outcome.went_on = went_on && g.cooler_view_open == 0 && g.atari_frequency == 5;
    for (const auto& message : kit.messages()) outcome.messages += name_of(message.text) + "\n";
    return outcome;
}

void expect_as_expected(const Situation& situation, const TempFolder& folder, Outcome seen) {
    // The kept catch's place in the cooler is drawn at random: only its first two lines are fixed.
    const std::string& fixed_part = situation.expected.log_after_keep;
    // A longer log is cut to the expected lines only if it starts with them and nothing in it is
    // torn; otherwise it stays whole and the comparison fails.
    if (seen.log_after_keep.size() > fixed_part.size() &&
        seen.log_after_keep.compare(0, fixed_part.size(), fixed_part) == 0 &&
        split_log(seen.log_after_keep).torn.empty())
        seen.log_after_keep = fixed_part;
    EXPECT_EQ(seen, situation.expected);
    for (const auto& [name, contents] : situation.left) {
        if (contents)
            EXPECT_EQ(folder.read(name), *contents) << name;
        else
            EXPECT_FALSE(std::filesystem::exists(from_utf8(folder.file(name)))) << name;
    }
    if (std::filesystem::is_directory(from_utf8(folder.file("kelvara.ini")))) {
        EXPECT_TRUE(std::filesystem::is_empty(from_utf8(folder.file("kelvara.ini"))));
    }
}

}  // namespace kelvara::testing
