// Every sound the game loads, checked as the game will use it: a file the game's mixer accepts, a
// level that sits in the mix, one-shots that start and stop on silence, and loops that repeat
// without a click.

#include "sound_file.h"
#include "scene/sound_manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace kelvara {

// Test names and failure messages show the file rather than the row's bytes.
void PrintTo(const SoundFile& file, std::ostream* out) { *out << file.file; }

}  // namespace kelvara

namespace kelvara::sound_test {
namespace {

std::vector<SoundFile> played(Playback playback) {
    std::vector<SoundFile> rows;
    std::copy_if(sound_files.begin(), sound_files.end(), std::back_inserter(rows),
                 [&](const SoundFile& row) { return row.playback == playback; });
    return rows;
}

std::string name_of(const testing::TestParamInfo<SoundFile>& row) {
    std::string_view file = row.param.file;
    file.remove_prefix(file.rfind('\\') + 1);
    return std::string(file.substr(0, file.find('.')));
}

class MadeSound : public testing::TestWithParam<SoundFile> {
protected:
    void SetUp() override {
        contents_ = read_made_sound(GetParam().file);
        ASSERT_EQ(contents_.problem, "");
        ASSERT_FALSE(contents_.samples.empty());
    }
    const std::vector<double>& samples() const { return contents_.samples; }
    int count() const { return static_cast<int>(contents_.samples.size()); }
    double seconds() const { return static_cast<double>(count()) / rate; }

private:
    SoundFileContents contents_;
};

using OneShot = MadeSound;
using Loop = MadeSound;

TEST_P(OneShot, IsShortAndClearlyAudibleWithoutClipping) {
    EXPECT_GE(seconds(), 0.015);
    EXPECT_LE(seconds(), 2.0);
    EXPECT_GE(peak(samples()), 0.45);
    EXPECT_LT(peak(samples()), 0.9) << "no headroom left for the mixer";
    EXPECT_GT(rms(samples()), 0.01);
}

TEST_P(OneShot, StartsAndEndsOnSilence) {
    EXPECT_LE(std::abs(samples().front()), 0.01);
    EXPECT_LE(std::abs(samples().back()), 0.01);
    // Not cut off while still sounding: the last two milliseconds are a small remainder.
    EXPECT_LE(peak(samples(), count() - rate / 500), 0.03);
}

TEST_P(Loop, IsLongAndAudibleWithoutClipping) {
    // Any shorter and the repeat becomes a pattern the ear picks out.
    EXPECT_GE(seconds(), 1.5);
    EXPECT_LE(seconds(), 20.0);
    EXPECT_GE(peak(samples()), 0.08);
    EXPECT_LT(peak(samples()), 0.9) << "no headroom left for the mixer";
    EXPECT_GT(rms(samples()), 0.005);
}

TEST_P(Loop, RepeatsWithoutASeam) {
    // The step from the last sample to the first, against the steps around it: a loop cut without
    // care jumps by about the level of its slower parts, many times a neighbouring step.
    const int reach = rate / 20;
    double sum = 0.0;
    for (int i = count() - reach; i < count() + reach - 1; ++i) {
        if (i == count() - 1) continue;
        const double step = samples()[static_cast<std::size_t>((i + 1) % count())] -
                            samples()[static_cast<std::size_t>(i % count())];
        sum += step * step;
    }
    const double typical_step = std::sqrt(sum / (2 * reach - 2));
    const double seam_step = samples().front() - samples().back();
    EXPECT_LE(std::abs(seam_step), 3.0 * typical_step + 1.0 / 32768.0);

    // Nor a dip or a swell across it: the quarter second before the seam and the one after it are
    // about as loud.
    const int quarter_second = rate / 4;
    const double before = rms(samples(), count() - quarter_second);
    const double after = rms(samples(), 0, quarter_second);
    EXPECT_LE(std::max(before, after) / std::min(before, after), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, OneShot, testing::ValuesIn(played(Playback::once)), name_of);
INSTANTIATE_TEST_SUITE_P(Sounds, Loop, testing::ValuesIn(played(Playback::loop)), name_of);

}  // namespace
}  // namespace kelvara::sound_test
