// Reading the game's sounds: the one format the sound maker writes read back sample for sample, and
// everything else refused whole, quickly. FIFOs, links and devices: linux/wav_file_test.cpp; the names
// Windows gives to devices: windows/wide_paths_test.cpp.

#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/wav_bytes.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using namespace std::string_literals;
using testing::TempFolder;
using testing::Wav;
using testing::chunk;
using testing::put_u32;

// A 16-bit sample divided by 32768, a power of two, is exact in a float, so the tests can compare
// for equality without a tolerance.
std::vector<float> expected_samples(const Wav& wav) {
    std::vector<float> samples;
    for (std::int16_t s : wav.samples) samples.push_back(static_cast<float>(s) / 32768.0f);
    return samples;
}

TEST(WavFile, TheGameFormatReadsBackSampleForSample) {
    const Wav wav;
    const std::string notes = chunk("LIST", "INFOnotes");  // odd length: a pad byte follows
    const std::pair<const char*, std::string> files[] = {
        {"plain", wav.bytes()},
        {"with other chunks around", wav.riff(chunk("fmt ", wav.fmt_body()) + notes +
                                              chunk("data", wav.data_body()) + chunk("cue ", "1234"))},
        {"with a wrong RIFF size",
         [&] {
             std::string bytes = wav.bytes();
             // Byte 4 is the lowest byte of the RIFF size. The true size is 52 (4 for the tag and
             // two chunks of 24), and this makes it claim 127, which the reader has to overlook.
             bytes[4] = '\x7f';
             return bytes;
         }()},
    };
    TempFolder folder;
    for (const auto& [name, bytes] : files) {
        folder.write("sound.wav", bytes);
        const auto samples = read_wav(folder.file("sound.wav"));
        ASSERT_TRUE(samples) << name;
        EXPECT_EQ(*samples, expected_samples(wav)) << name;
    }
    EXPECT_EQ(expected_samples(wav)[3], 32767.0f / 32768);  // full scale stays within −1..1
    EXPECT_EQ(expected_samples(wav)[4], -1.0f);
}

TEST(WavFile, AnythingButTheGameFormatIsRefused) {
    const Wav good;
    // Each change is made to a fresh copy of the good file, so a case differs from it only in the
    // fields its change sets.
    auto with = [&](auto change) {
        Wav wav = good;
        change(wav);
        return wav.bytes();
    };
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(random() & 0xff);
    std::string claims_more = good.riff(chunk("fmt ", good.fmt_body()));
    claims_more += "data";
    // The size is written by hand because chunk() would put in the true one: 1000 bytes are
    // claimed and 10 follow.
    put_u32(claims_more, 1000);
    claims_more += std::string(10, '\1');
    std::string claims_gigabytes = good.riff(chunk("fmt ", good.fmt_body()));
    claims_gigabytes += "data";
    // The largest size 32 bits can hold; added to an offset in 32-bit arithmetic it would wrap
    // round to a small number.
    put_u32(claims_gigabytes, 0xffffffffu);
    // Two bytes for each sample and one sample over the limit, so this sits just past the
    // boundary.
    const std::string over_a_minute = good.riff(
        chunk("fmt ", good.fmt_body()) + chunk("data", std::string(2 * (max_sound_samples + 1), '\0')));

    // Most rows break one rule of an otherwise good file. The short format chunk, for one, stops
    // at 14 of its 16 bytes, just before the bits per sample, and half a sample is three bytes of
    // data.
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"a truncated header", good.bytes().substr(0, 20)},
        {"RIFF without WAVE", "RIFF\4\0\0\0AVI "s},
        {"stereo", with([](Wav& w) { w.channels = 2; })},
        {"8-bit", with([](Wav& w) {
             // The two values make four data bytes, a whole number of 8-bit samples, so the length
             // gives no reason to refuse the file.
             w.bits = 8;
             w.samples = {0x7f7f, 0x0101};
         })},
        {"44100 Hz", with([](Wav& w) { w.rate = 44100; })},
        {"floating point", with([](Wav& w) {
             // The 16 data bytes still divide evenly, into four 32-bit samples, which leaves the
             // format itself as the reason to refuse.
             w.format = 3;
             w.bits = 32;
         })},
        {"no data chunk", good.riff(chunk("fmt ", good.fmt_body()))},
        {"data before its format",
         good.riff(chunk("data", good.data_body()) + chunk("fmt ", good.fmt_body()))},
        {"two formats", good.riff(chunk("fmt ", good.fmt_body()) + chunk("fmt ", good.fmt_body()) +
                                  chunk("data", good.data_body()))},
        {"a short format chunk",
         good.riff(chunk("fmt ", good.fmt_body().substr(0, 14)) + chunk("data", "\0\0"s))},
        {"half a sample", good.riff(chunk("fmt ", good.fmt_body()) + chunk("data", "\1\2\3"))},
        {"data claiming more than the file holds", claims_more},
        {"data claiming 4 GB", claims_gigabytes},
        {"more than a minute", over_a_minute},
        {"garbage", garbage},
        {"garbage after RIFF", "RIFF\xff\xff\xff\xffWAVE" + garbage},
    };
    TempFolder folder;
    for (const auto& [name, bytes] : files) {
        // Every case is tried twice, on the bytes in memory and then through a file, since
        // read_wav must refuse what decode_wav refuses.
        EXPECT_FALSE(decode_wav(bytes)) << name;
        folder.write("sound.wav", bytes);
        EXPECT_FALSE(read_wav(folder.file("sound.wav"))) << name;
    }
}

TEST(WavFile, WhatIsNoRegularFileIsRefused) {
    TempFolder folder;
    folder.write("sounds/.keep", "");
    // A file far larger than any sound, mostly a hole, with a good header: refused by its size alone.
    const std::string header = Wav{}.bytes();
    folder.write("huge.wav", header);
    // The size becomes exactly 4 GiB, whose low 32 bits are all zero, so a size cut down to 32
    // bits would look like an empty file. The first 60 bytes remain a complete good sound.
    std::filesystem::resize_file(folder.file("huge.wav"), 1ull << 32);

    const std::pair<const char*, std::string> paths[] = {
        {"missing", folder.file("missing.wav")},
        {"a folder", folder.file("sounds")},
        {"a huge file", folder.file("huge.wav")},
        {"an empty path", ""},
    };
    for (const auto& [name, path] : paths) EXPECT_FALSE(read_wav(path)) << name;
}

}  // namespace
}  // namespace kelvara
