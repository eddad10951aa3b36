// The sound output on whatever the machine has, a sound device or none at all: it settles, closes
// however early it is closed, and leaves the mixer working for the game. Whether the sound is heard,
// and what a device lost mid-game does, is for sound_heard_test.sh, which controls a sound server.

#include "platform/windows/sound_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/mixer.h"
#include "support/settled_output.h"

namespace kelvara {
namespace {

using namespace std::chrono_literals;
using State = SoundOutput::State;

using testing::settled;

// The mixer still plays a clip as the game asks, with nobody else mixing from it. What was asked of it
// before and never mixed is let go first.
void expect_mixer_works(Mixer& mixer) {
    mixer.stop_all();
    const int clip = mixer.add_clip(std::vector<float>(100, 0.5f));
    mixer.play(clip, 0.5f);
    std::vector<float> out(200, 99.0f);
    mixer.mix(out.data(), static_cast<int>(out.size()));
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[99], 0.25f);
    EXPECT_EQ(out[100], 0.0f);
}

TEST(SoundOutput, SettlesOnPlayingOrSilentAndStaysThere) {
    Mixer mixer;
    {
        SoundOutput output(mixer);
        const State state = settled(output);
        // Playing with a device; silent at once without one.
        EXPECT_NE(state, State::opening);
        // The game goes on asking for sounds while the device plays them, or while nothing does.
        const int clip = mixer.add_clip(std::vector<float>(4800, 0.25f));
        for (int tick = 0; tick < 30; ++tick) {
            mixer.play(clip, 1.0f);
            std::this_thread::sleep_for(16ms);
        }
        if (state == State::silent) {
            EXPECT_EQ(output.state(), State::silent);
        }
    }
    expect_mixer_works(mixer);
}

// A game closed at once, or opened and closed over and over, never hangs or crashes, whether the
// device is still being opened, is playing or was never there.
TEST(SoundOutput, ClosesAtAnyMoment) {
    Mixer mixer;
    const int clip = mixer.add_clip(std::vector<float>(480, 0.25f));
    for (const auto wait : {0ms, 1ms, 5ms, 20ms, 50ms}) {
        for (int round = 0; round < 8; ++round) {
            SoundOutput output(mixer);
            mixer.play(clip, 1.0f);
            std::this_thread::sleep_for(wait);
            mixer.loop(0, clip, 0.5f);
        }
    }
    expect_mixer_works(mixer);
}

TEST(SoundOutput, OneAfterAnotherOnTheSameMixer) {
    Mixer mixer;
    for (int round = 0; round < 3; ++round) {
        SoundOutput output(mixer);
        EXPECT_NE(settled(output), State::opening);
    }
    expect_mixer_works(mixer);
}

}  // namespace
}  // namespace kelvara
