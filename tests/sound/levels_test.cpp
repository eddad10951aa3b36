// How the sounds sit against one another in the game: the reel's clicks must be heard clearly over
// the harbour standing still, and the three clicks must tell the player which way the reel turns.

#include "sound_file.h"
#include "scene/sound_manifest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kelvara::sound_test {
namespace {

std::vector<double> samples_of(Sound id) {
    SoundFileContents contents = read_made_sound(sound_file(id).file);
    EXPECT_EQ(contents.problem, "") << sound_file(id).file;
    return contents.samples;
}

// A second of the reel turning, one click per quarter turn.
std::vector<double> click_train(const std::vector<double>& click, double clicks_per_second, int length) {
    std::vector<double> train(static_cast<std::size_t>(length), 0.0);
    const double spacing = rate / clicks_per_second;
    for (double at = 0.0; at < length; at += spacing) {
        for (std::size_t i = 0; i < click.size() && static_cast<std::size_t>(at) + i < train.size(); ++i) {
            train[static_cast<std::size_t>(at) + i] += click[i];
        }
    }
    return train;
}

struct Winding {
    Sound click;
    double clicks_per_second;
};

// Letting out runs anywhere from 2.5 to 20 clicks a second; at the sparse end each click is heard
// on its own, which the checks of single clicks cover.
constexpr std::array<Winding, 3> windings{{
    {Sound::reel_fast, 20.0},
    {Sound::reel_slow, 10.0},
    {Sound::reel_out, 20.0},
}};
constexpr std::array<Sound, 2> ambiences{Sound::harbour_day, Sound::harbour_night};

TEST(Levels, HarbourStaysInTheBackground) {
    for (const Sound ambience : ambiences) {
        EXPECT_LE(peak(samples_of(ambience)), 0.25) << sound_file(ambience).file;
    }
}

TEST(Levels, ReelClicksStandOutOverTheHarbour) {
    for (const Winding& winding : windings) {
        const std::vector<double> click = samples_of(winding.click);
        const std::vector<double> train = click_train(click, winding.clicks_per_second, rate);
        for (const Sound ambience : ambiences) {
            const std::vector<double> water = samples_of(ambience);
            const std::string pair = std::string(sound_file(winding.click).file) + " over " +
                                     std::string(sound_file(ambience).file);
            // Each click on its own, and a second of winding, some 10 dB above the standing sound.
            EXPECT_GE(rms(click), 3.0 * rms(water)) << pair;
            EXPECT_GE(peak(click), 3.0 * peak(water)) << pair;
            EXPECT_GE(rms(train), 3.0 * rms(water)) << pair;
        }
    }
}

TEST(Levels, ReelClicksTellTheWindingApart) {
    const std::vector<double> fast = samples_of(Sound::reel_fast);
    const std::vector<double> slow = samples_of(Sound::reel_slow);
    const std::vector<double> out = samples_of(Sound::reel_out);
    // Fast winding ticks light and high; slow winding clicks lower and fuller.
    EXPECT_GE(zero_crossings_per_second(fast), 1.3 * zero_crossings_per_second(slow));
    // Letting out buzzes: softer, and drawn out over several teeth rather than one sharp strike.
    EXPECT_LT(peak(out), peak(fast));
    EXPECT_LT(peak(out), peak(slow));
    EXPECT_GE(seconds_near_peak(out), 1.5 * seconds_near_peak(fast));
    EXPECT_GE(seconds_near_peak(out), 1.5 * seconds_near_peak(slow));
}

}  // namespace
}  // namespace kelvara::sound_test
