// Reading the game's sounds through what only Linux has: a link to the sound is read, and a FIFO, a
// dangling link or a device is refused without blocking or reading for ever.

#include "platform/wav_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/wav_bytes.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;
using testing::Wav;

TEST(WavFile, AFileLinkedToIsRead) {
    TempFolder folder;
    folder.write("sound.wav", Wav{}.bytes());
    std::filesystem::create_symlink(folder.file("sound.wav"), folder.file("link.wav"));
    EXPECT_TRUE(read_wav(folder.file("link.wav")));
}

TEST(WavFile, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo.wav").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.file("gone.wav"), folder.file("dangling.wav"));

    const std::pair<const char*, std::string> paths[] = {
        {"a FIFO with no writer", folder.file("fifo.wav")},
        {"a dangling link", folder.file("dangling.wav")},
        {"an endless device", "/dev/zero"},
        {"an empty device", "/dev/null"},
        {"a random device", "/dev/urandom"},
    };
    for (const auto& [name, path] : paths) EXPECT_FALSE(read_wav(path)) << name;
}

}  // namespace
}  // namespace kelvara
