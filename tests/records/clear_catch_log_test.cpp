// Emptying the cooler: only a Yes to the question empties the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "records/catch_log.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

// The wording is compared whole, line break included, so any change to the message must be made
// here too.
constexpr std::string_view question =
    "釣果データファイル\"data.kvr\"の内容をクリアしますが、\n本当によろしいですか？";
constexpr std::string_view failure =
    "釣果データファイル\"data.kvr\"をオープンできなかったため、データのクリアに失敗しました。";
const std::string rockfish = "50001\n23\n120\n40\n1.57\n0\n";

TEST(ClearCatchLog, OnlyYesEmptiesTheLog) {
    struct Case {
        const char* what;
        std::optional<std::string> before;  // nullopt: no log; "/": a folder in its place
        MessageAnswer answer;
        // An empty string means the log must be there with nothing in it; nullopt means there is
        // no text to compare.
        std::optional<std::string> after;
        bool failed;
    };
    const Case cases[] = {
        {"Yes empties it", rockfish, MessageAnswer::yes, "", false},
        {"No leaves it untouched", rockfish, MessageAnswer::no, rockfish, false},
        {"Yes creates a missing log empty", std::nullopt, MessageAnswer::yes, "", false},
        {"No creates nothing", std::nullopt, MessageAnswer::no, std::nullopt, false},
        {"a log that cannot be opened is reported", "/", MessageAnswer::yes, std::nullopt, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // A missing log is nullopt, which compares unequal to "/" and is also false in the next
        // test, so neither branch runs and the folder stays empty.
        if (c.before == "/")
            std::filesystem::create_directory(folder.file("data.kvr"));
        else if (c.before)
            folder.write("data.kvr", *c.before);
        RecordingKit kit(folder.path());
        // One answer is scripted, for the question. The failure message has only an OK button, and
        // its answer is not set here.
        kit.answer_messages({c.answer});
        clear_catch_log(kit);

        // The question is asked in every case, even with no log to clear, and a failure adds a
        // second message after it.
        ASSERT_EQ(kit.messages().size(), c.failed ? 2u : 1u) << c.what;
        EXPECT_EQ(kit.messages()[0].text, question) << c.what;
        EXPECT_EQ(kit.messages()[0].caption, "Kelvara") << c.what;
        EXPECT_EQ(kit.messages()[0].buttons, MessageButtons::yes_no) << c.what;
        if (c.failed) {
            EXPECT_EQ(kit.messages()[1].text, failure) << c.what;
            EXPECT_EQ(kit.messages()[1].buttons, MessageButtons::ok) << c.what;
        }
        // An optional holding "" still counts as set, so an emptied log is compared here. The
        // failed case takes neither branch, because the folder standing in the log's place does
        // exist.
        if (c.after) {
            EXPECT_EQ(folder.read("data.kvr"), *c.after) << c.what;
        } else if (!c.failed) {
            EXPECT_FALSE(std::filesystem::exists(folder.file("data.kvr"))) << c.what;
        }
    }
}

}  // namespace
}  // namespace kelvara
