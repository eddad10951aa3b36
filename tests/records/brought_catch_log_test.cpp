// A catch log brought in from another machine is taken only when it is one the game could have
// written: a damaged one, or a file that is no catch log, changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "records/catch_log.h"

namespace kelvara {
namespace {

TEST(BroughtCatchLog, TakesWhatTheGameWrites) {
    const CoolerPlace place{400, 60, quarter_turn, 0};
    // The records are joined with nothing between them, so each must end its own last line. The
    // second sits on the edges still accepted: x 0, y 243.
    const std::string two = format_catch_record(mebaru, 45, place) + format_catch_record(sazae, 9, {0, 243, 0, 1});
    const std::pair<const char*, std::string> cases[] = {
        {"an empty cooler", ""},
        {"two catches", two},
        {"written on Windows", "50004\r\n45\r\n400\r\n60\r\n1.57\r\n0\r\n"},
        {"padded with blanks", " 50004\t\n45 \n400\n60\n-4.71\n1\n"},
    };
    // EXPECT lets the loop run on after a failure, and the label tells which row failed.
    for (const auto& [what, bytes] : cases) EXPECT_EQ(check_catch_log(bytes), CatchLogProblem::nothing) << what;
}

TEST(BroughtCatchLog, RefusesWhatNoGameWrote) {
    const std::string whole = "50004\n45\n400\n60\n1.57\n0\n";
    // Five lines are no whole record, and a sixth without its line break may have lost digits. The
    // reader takes such a last line; this check does not.
    const std::pair<const char*, std::string> cut[] = {
        {"a record short of a line", "50004\n45\n400\n60\n1.57\n"},
        {"the last line without its end", whole.substr(0, whole.size() - 1)},
    };
    for (const auto& [what, bytes] : cut) EXPECT_EQ(check_catch_log(bytes), CatchLogProblem::cut_short) << what;

    // Each six-line row spoils one line of a good record, so only that line can cause the refusal:
    // x 561 is one past the 560 that can be drawn. The note without its end shows that wrong
    // content outranks a missing line break.
    const std::pair<const char*, std::string> wrong[] = {
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + "\0\0\0\rIHDR"},
        {"a note", "my catches\n"},
        {"a note of one line without its end", "my catches"},
        {"a number with text after it", "50004 mebaru\n45\n400\n60\n1.57\n0\n"},
        {"an empty line", "\n45\n400\n60\n1.57\n0\n"},
        {"junk, never kept", "1\n45\n400\n60\n1.57\n0\n"},
        {"a size of nothing", "50004\n0\n400\n60\n1.57\n0\n"},
        {"outside the cooler", "50004\n45\n561\n60\n1.57\n0\n"},
        {"a place with a point", "50004\n45\n400.5\n60\n1.57\n0\n"},
        {"a turn past two whole ones", "50004\n45\n400\n60\n99\n0\n"},
        {"a turn as an exponent", "50004\n45\n400\n60\n1e0\n0\n"},
        {"mirrored twice", "50004\n45\n400\n60\n1.57\n2\n"},
    };
    for (const auto& [what, bytes] : wrong)
        EXPECT_EQ(check_catch_log(bytes), CatchLogProblem::not_a_catch_log) << what;

    // Empty lines alone would be refused as no catch log, so this answer shows that size is judged
    // first.
    EXPECT_EQ(check_catch_log(std::string(max_brought_catch_log_bytes + 1, '\n')), CatchLogProblem::too_large);
}

TEST(BroughtCatchLog, EveryProblemIsTold) {
    // The list is kept by hand: a new problem is tested only once it is added here.
    for (const CatchLogProblem problem :
         {CatchLogProblem::too_large, CatchLogProblem::not_a_catch_log, CatchLogProblem::cut_short})
        EXPECT_FALSE(catch_log_problem_text(problem).empty());
}

}  // namespace
}  // namespace kelvara
