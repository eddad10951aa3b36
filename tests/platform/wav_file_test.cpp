// Reading the game's sounds: the one format the sound maker writes read back sample for sample, and
// everything else refused whole, quickly, without blocking on a FIFO or reading a device for ever.

#include "platform/wav_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace kelvara {
namespace {

using namespace std::string_literals;
using testing::TempFolder;

void put_u16(std::string& bytes, unsigned value) {
    bytes += static_cast<char>(value & 0xff);
    bytes += static_cast<char>((value >> 8) & 0xff);
}
void put_u32(std::string& bytes, std::uint32_t value) {
    put_u16(bytes, value & 0xffff);
    put_u16(bytes, value >> 16);
}
std::string chunk(std::string_view id, std::string_view body) {
    std::string bytes(id);
    put_u32(bytes, static_cast<std::uint32_t>(body.size()));
    bytes += body;
    if (body.size() % 2) bytes += '\0';
    return bytes;
}

// A WAVE file's parts, the game's own format unless a case changes one of them.
struct Wav {
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t rate = 48000;
    unsigned bits = 16;
    std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 12345, -12345, 256};

    std::string fmt_body() const {
        std::string body;
        put_u16(body, format);
        put_u16(body, channels);
        put_u32(body, rate);
        put_u32(body, rate * channels * bits / 8);
        put_u16(body, channels * bits / 8);
        put_u16(body, bits);
        return body;
    }
    std::string data_body() const {
        std::string body;
        for (std::int16_t s : samples) put_u16(body, static_cast<std::uint16_t>(s));
        return body;
    }
    std::string riff(const std::string& chunks) const {
        std::string bytes = "RIFF";
        put_u32(bytes, static_cast<std::uint32_t>(chunks.size() + 4));
        return bytes + "WAVE" + chunks;
    }
    std::string bytes() const { return riff(chunk("fmt ", fmt_body()) + chunk("data", data_body())); }
};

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

TEST(WavFile, AFileLinkedToIsRead) {
    TempFolder folder;
    folder.write("sound.wav", Wav{}.bytes());
    std::filesystem::create_symlink(folder.file("sound.wav"), folder.file("link.wav"));
    EXPECT_TRUE(read_wav(folder.file("link.wav")));
}

TEST(WavFile, AnythingButTheGameFormatIsRefused) {
    const Wav good;
    auto with = [&](auto change) {
        Wav wav = good;
        change(wav);
        return wav.bytes();
    };
    std::mt19937 random(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(random() & 0xff);
    std::string claims_more = good.riff(chunk("fmt ", good.fmt_body()));
    claims_more += "data";
    put_u32(claims_more, 1000);
    claims_more += std::string(10, '\1');
    std::string claims_gigabytes = good.riff(chunk("fmt ", good.fmt_body()));
    claims_gigabytes += "data";
    put_u32(claims_gigabytes, 0xffffffffu);
    const std::string over_a_minute = good.riff(
        chunk("fmt ", good.fmt_body()) + chunk("data", std::string(2 * (max_sound_samples + 1), '\0')));

    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"a truncated header", good.bytes().substr(0, 20)},
        {"RIFF without WAVE", "RIFF\4\0\0\0AVI "s},
        {"stereo", with([](Wav& w) { w.channels = 2; })},
        {"8-bit", with([](Wav& w) {
             w.bits = 8;
             w.samples = {0x7f7f, 0x0101};
         })},
        {"44100 Hz", with([](Wav& w) { w.rate = 44100; })},
        {"floating point", with([](Wav& w) {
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
        EXPECT_FALSE(decode_wav(bytes)) << name;
        folder.write("sound.wav", bytes);
        EXPECT_FALSE(read_wav(folder.file("sound.wav"))) << name;
    }
}

TEST(WavFile, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    folder.write("sounds/.keep", "");
    ASSERT_EQ(::mkfifo(folder.file("fifo.wav").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.file("gone.wav"), folder.file("dangling.wav"));
    // A file far larger than any sound, mostly a hole, with a good header: refused by its size alone.
    const std::string header = Wav{}.bytes();
    folder.write("huge.wav", header);
    std::filesystem::resize_file(folder.file("huge.wav"), 1ull << 32);

    const std::pair<const char*, std::string> paths[] = {
        {"missing", folder.file("missing.wav")},
        {"a folder", folder.file("sounds")},
        {"a FIFO with no writer", folder.file("fifo.wav")},
        {"a dangling link", folder.file("dangling.wav")},
        {"an endless device", "/dev/zero"},
        {"an empty device", "/dev/null"},
        {"a random device", "/dev/urandom"},
        {"a huge file", folder.file("huge.wav")},
        {"an empty path", ""},
    };
    for (const auto& [name, path] : paths) EXPECT_FALSE(read_wav(path)) << name;
}

}  // namespace
}  // namespace kelvara
