// A write the disk cannot take leaves the catch log as it was. The disk is filled with a file-size
// limit, which only Linux has.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "records/catch_log.h"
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

}  // namespace
}  // namespace kelvara
