// A write the disk cannot take leaves the catch log, and the journal, as they were. The disk is filled
// with a file-size limit, which only Linux has.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "records/catch_log.h"
#include "records/journal.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

const std::string rockfish = "50001\n23\n120\n40\n1.57\n0\n";

void keep_cardinalfish(RecordingKit& kit) {
    GameGlobals g;
    g.hooked_species = 50011;
    g.catch_size = 10;
    kit.script_draws({{560, 280}, {243, 100}, {628, 0}, {1, 0}});
    write_catch_record(kit, g);
}

// A file-size limit just above the log's size: the disk takes only part of the record.
class FullDisk {
  public:
    explicit FullDisk(rlim_t room) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = room;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(CatchLogDurability, AWriteTheDiskCannotTakeLeavesTheLogAsItWas) {
    TempFolder folder;
    folder.write("data.kvr", rockfish);
    RecordingKit kit(folder.path());
    {
        FullDisk full(rockfish.size() + 10);
        keep_cardinalfish(kit);
    }
    EXPECT_EQ(folder.read("data.kvr"), rockfish);
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text, "釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。");
    EXPECT_EQ(kit.messages()[0].caption, "Kelvara");
}

// The journal is written first: a disk that fills up on its record leaves it as it was (a line a crash
// tore at its end cut away, nothing half written after it), the catch still goes into the cooler, and
// the player is told.
TEST(CatchLogDurability, AWriteTheDiskCannotTakeLeavesTheJournalAsItWas) {
    JournalEntry earlier;
    earlier.catch_code = 50001;
    earlier.size_cm = 23;
    // Three catches kept before the journal knew more than their species and size.
    const std::string whole =
        format_journal_record(earlier) + format_journal_record(earlier) + format_journal_record(earlier);
    TempFolder folder;
    folder.write("journal.txt", whole + "1\t2027-01-05 13:0");
    folder.write("data.kvr", rockfish);
    RecordingKit kit(folder.path());
    {
        // Room for the log's new record, not for the journal's.
        FullDisk full(whole.size() + 10);
        GameGlobals g;
        g.background_name = "sea.jpg";
        g.hooked_species = 50011;
        g.catch_size = 10;
        kit.script_draws({{560, 280}, {243, 100}, {628, 0}, {1, 0}});
        record_catch(kit, g);
    }
    EXPECT_EQ(folder.read("journal.txt"), whole);
    EXPECT_EQ(folder.read("data.kvr"), rockfish + "50011\n10\n280\n100\n0.00\n0\n");
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text, "釣り日誌\"journal.txt\"に記録できませんでした。クーラーには入れてあります。");
    EXPECT_EQ(kit.messages()[0].caption, "Kelvara");
}

}  // namespace
}  // namespace kelvara
