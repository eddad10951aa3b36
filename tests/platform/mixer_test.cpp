// The mixer heard sample by sample: one-shots, loops and their volume glides, the limiter, the voice
// limit, muting, and inputs that are no sound at all.

#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace kelvara {
namespace {

constexpr std::size_t buffer = 512;

std::vector<float> constant(float value, std::size_t count) {
    return std::vector<float>(count, value);
}

// Distinct values, so that a sample tells where in the clip it came from.
std::vector<float> ramp_clip(std::size_t count, float top = 0.5f) {
    std::vector<float> clip(count);
    for (std::size_t i = 0; i < count; ++i)
        clip[i] = top * static_cast<float>(i + 1) / static_cast<float>(count);
    return clip;
}

// `frames` of output, asked for in buffers of `piece` as a device would.
std::vector<float> mix(Mixer& mixer, std::size_t frames, std::size_t piece = buffer) {
    std::vector<float> out(frames, 99.0f);
    for (std::size_t at = 0; at < frames; at += piece)
        mixer.mix(out.data() + at, static_cast<int>(std::min(piece, frames - at)));
    return out;
}

bool silent(const std::vector<float>& out) {
    return std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; });
}

// Frames a loop takes to glide all the way between silence and full volume.
const std::size_t full_ramp = static_cast<std::size_t>(std::ceil(1.0f / Mixer::ramp_step)) + 1;

TEST(Mixer, AOneShotSoundsAtItsVolumeFromTheNextBufferAndEnds) {
    Mixer mixer;
    const std::vector<float> clip = ramp_clip(1000);
    const int id = mixer.add_clip(clip);
    EXPECT_TRUE(silent(mix(mixer, buffer)));
    mixer.play(id, 0.5f);
    const std::vector<float> out = mix(mixer, 1500);
    for (std::size_t i = 0; i < clip.size(); ++i) ASSERT_EQ(out[i], clip[i] * 0.5f) << i;
    EXPECT_TRUE(silent({out.begin() + static_cast<std::ptrdiff_t>(clip.size()), out.end()}));
    EXPECT_TRUE(silent(mix(mixer, buffer)));
}

TEST(Mixer, SoundsAtOnceAddUp) {
    Mixer mixer;
    const std::vector<float> a = ramp_clip(700, 0.2f), b = constant(-0.1f, 300);
    const int ia = mixer.add_clip(a), ib = mixer.add_clip(b);
    mixer.play(ia, 1.0f);
    mixer.play(ib, 0.5f);
    mixer.play(ia, 0.25f);  // the same clip twice over itself
    const std::vector<float> out = mix(mixer, 1024);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float expected = (i < a.size() ? a[i] * 1.25f : 0.0f) + (i < b.size() ? b[i] * 0.5f : 0.0f);
        ASSERT_NEAR(out[i], expected, 1e-6f) << i;
    }
}

TEST(Mixer, ALoudPileUpBendsTowardsFullScaleAndNeverPastIt) {
    // Sums from well below the limiter's knee to sixteen full-scale voices, both signs: below the
    // knee unchanged, above it squeezed, a louder sum never quieter, never beyond ±1.
    const float sums[] = {0.5f, 0.75f, 0.8f, 1.0f, 1.5f, 2.0f, 3.0f, 8.0f, 16.0f};
    for (const float sign : {1.0f, -1.0f}) {
        float previous = 0.0f;
        for (const float sum : sums) {
            Mixer mixer;
            const int id = mixer.add_clip(constant(sign, 64));
            for (float left = sum; left > 0.0f; left -= 1.0f) mixer.play(id, std::min(left, 1.0f));
            const float out = mix(mixer, 64)[10] * sign;
            if (sum <= Mixer::limiter_knee)
                EXPECT_FLOAT_EQ(out, sum) << sum;
            else
                EXPECT_LT(out, sum) << sum;
            EXPECT_GE(out, previous) << sum;
            EXPECT_LE(out, 1.0f) << sum;
            previous = out;
        }
        EXPECT_GT(previous, 0.999f);
    }
}

TEST(Mixer, BeyondTheVoiceLimitTheOldestSoundEnds) {
    // A long loud sound, then max_voices short quiet ones: whether they come in the same buffer or
    // later, the loud one makes room.
    for (const bool same_buffer : {true, false}) {
        Mixer mixer;
        const int loud = mixer.add_clip(constant(0.5f, 48000));
        const int quiet = mixer.add_clip(constant(0.01f, 48000));
        mixer.play(loud, 1.0f);
        if (!same_buffer) {
            EXPECT_FLOAT_EQ(mix(mixer, buffer)[0], 0.5f);
        }
        for (int i = 0; i < Mixer::max_voices - 1; ++i) mixer.play(quiet, 1.0f);
        if (!same_buffer) {
            EXPECT_NEAR(mix(mixer, buffer)[0], 0.5f + 0.01f * (Mixer::max_voices - 1), 1e-5f);
        }
        mixer.play(quiet, 1.0f);
        EXPECT_NEAR(mix(mixer, buffer)[0], 0.01f * Mixer::max_voices, 1e-5f) << same_buffer;
    }
}

TEST(Mixer, ALoopRepeatsWithoutASeam) {
    Mixer mixer;
    const std::vector<float> clip = ramp_clip(100);
    mixer.loop(0, mixer.add_clip(clip), 1.0f);
    // Odd buffer sizes, so that the clip's end falls anywhere in a buffer.
    std::size_t played = 0;
    for (const std::size_t piece : {37u, 512u, 1u}) {
        const std::vector<float> out = mix(mixer, 1000, piece);
        // Past the first fade-in every sample is the clip's own.
        for (std::size_t i = played < full_ramp ? full_ramp - played : 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], clip[(played + i) % clip.size()]) << piece << " " << played + i;
        played += out.size();
    }
}

TEST(Mixer, ALoopHeldSilentGoesOnFromWhereItStood) {
    // However long it was held silent, a loop goes on from the same place; a fresh loop of the same
    // clip starts elsewhere, so the place was not lost.
    const std::vector<float> clip = ramp_clip(4000);
    auto after_silence = [&](std::size_t silence, bool by_stop_all) {
        Mixer mixer;
        const int id = mixer.add_clip(clip);
        mixer.loop(2, id, 1.0f);
        mix(mixer, 3000);
        if (by_stop_all)
            mixer.stop_all();
        else
            mixer.loop(2, id, 0.0f);
        mix(mixer, silence);
        mixer.loop(2, id, 1.0f);
        return mix(mixer, 2000);
    };
    for (const bool by_stop_all : {false, true}) {
        const std::vector<float> resumed = after_silence(buffer * 2, by_stop_all);
        EXPECT_EQ(after_silence(48000 * 5, by_stop_all), resumed) << by_stop_all;
        Mixer fresh;
        fresh.loop(2, fresh.add_clip(clip), 1.0f);
        EXPECT_NE(mix(fresh, 2000), resumed) << by_stop_all;
    }
}

TEST(Mixer, AnotherClipOnALoopChannelStartsFromItsBeginning) {
    Mixer mixer;
    const std::vector<float> a = ramp_clip(300, 0.3f), b = ramp_clip(250, -0.3f);
    const int ia = mixer.add_clip(a), ib = mixer.add_clip(b);
    for (const int empty : {no_sound, 99}) {
        mixer.loop(1, ia, 1.0f);
        mix(mixer, 2000);
        mixer.loop(1, ib, 1.0f);
        const std::vector<float> out = mix(mixer, 2000);
        for (std::size_t i = full_ramp; i < out.size(); ++i) ASSERT_EQ(out[i], b[i % b.size()]) << i;
        // A clip that is no clip fades the channel out and empties it.
        mixer.loop(1, empty, 1.0f);
        const std::vector<float> faded = mix(mixer, 2000);
        EXPECT_TRUE(silent({faded.begin() + static_cast<std::ptrdiff_t>(full_ramp), faded.end()}));
    }
}

TEST(Mixer, LoopVolumeChangesGlideWithoutAJump) {
    struct Step {
        int clip;  // 0: constant +0.5, 1: constant −0.5
        float volume;
        std::size_t frames;
    };
    struct Script {
        const char* name;
        int gliding;  // clips gliding at once, at most
        std::vector<Step> steps;
    };
    const Script scripts[] = {
        {"raised, lowered, raised again mid-glide",
         1,
         {{0, 1.0f, 1000}, {0, 0.1f, 1000}, {0, 0.9f, 100}, {0, 0.0f, 50}, {0, 1.0f, 1000}}},
        {"held silent and raised", 1, {{0, 1.0f, 700}, {0, 0.0f, 3000}, {0, 1.0f, 700}}},
        {"changed every buffer",
         1,
         {{0, 1.0f, 512}, {0, 0.2f, 512}, {0, 0.8f, 512}, {0, 0.0f, 512}, {0, 0.6f, 512}}},
        {"switched to another clip", 2, {{0, 1.0f, 1000}, {1, 1.0f, 1000}, {0, 0.5f, 1000}}},
        {"switched again mid-fade", 3, {{0, 1.0f, 1000}, {1, 1.0f, 100}, {0, 1.0f, 100}, {1, 1.0f, 1000}}},
    };
    for (const Script& script : scripts) {
        // Both clips are a steady ±0.5: from one sample to the next only the glides move the sum,
        // each by at most half a step.
        const float largest_jump = static_cast<float>(script.gliding) * 0.5f * Mixer::ramp_step + 1e-6f;
        Mixer mixer;
        const int clips[] = {mixer.add_clip(constant(0.5f, 480)), mixer.add_clip(constant(-0.5f, 333))};
        float previous = 0.0f;
        for (const Step& step : script.steps) {
            mixer.loop(0, clips[step.clip], step.volume);
            for (const float sample : mix(mixer, step.frames, 128)) {
                ASSERT_LE(std::fabs(sample - previous), largest_jump) << script.name;
                previous = sample;
            }
        }
        // The glide arrives: the last step lasted long enough to reach its volume exactly.
        const Step& last = script.steps.back();
        if (last.frames >= full_ramp) {
            EXPECT_EQ(previous, (last.clip == 0 ? 0.5f : -0.5f) * last.volume) << script.name;
        }
    }
}

TEST(Mixer, StopAllSilencesEverythingAtOnce) {
    Mixer mixer;
    const int shot = mixer.add_clip(constant(0.2f, 48000));
    const int sea = mixer.add_clip(ramp_clip(1000));
    mixer.play(shot, 1.0f);
    for (int channel = 0; channel < Mixer::loop_channels; ++channel) mixer.loop(channel, sea, 0.1f);
    EXPECT_NE(mix(mixer, 2000).back(), 0.0f);
    mixer.play(shot, 1.0f);  // not yet started: it never sounds
    mixer.stop_all();
    EXPECT_TRUE(silent(mix(mixer, 5000, 100)));
    // Sound goes on afterwards: a new one-shot plays, the loops only once they are raised.
    mixer.play(shot, 0.5f);
    EXPECT_FLOAT_EQ(mix(mixer, buffer)[0], 0.1f);
    mixer.loop(3, sea, 1.0f);
    EXPECT_GT(mix(mixer, 2000).back(), 0.1f);
}

TEST(Mixer, WhatIsNoSoundPlaysNothing) {
    Mixer mixer;
    EXPECT_EQ(mixer.add_clip({}), no_sound);
    const int clip = mixer.add_clip(constant(0.25f, 1000));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    mixer.play(no_sound, 1.0f);
    mixer.play(12345, 1.0f);
    mixer.play(clip, nan);
    mixer.play(clip, -1.0f);
    mixer.play(clip, 0.0f);
    mixer.loop(-1, clip, 1.0f);
    mixer.loop(Mixer::loop_channels, clip, 1.0f);
    mixer.loop(0, no_sound, 1.0f);
    mixer.loop(1, 99, 1.0f);
    mixer.loop(2, clip, nan);
    mixer.mix(nullptr, 512);
    float untouched = 7.0f;
    mixer.mix(&untouched, 0);
    mixer.mix(&untouched, -3);
    EXPECT_EQ(untouched, 7.0f);
    EXPECT_TRUE(silent(mix(mixer, 3000)));

    // Too loud a volume is full volume; samples out of range or NaN are made safe when added.
    mixer.play(clip, 5.0f);
    EXPECT_EQ(mix(mixer, 1000)[0], 0.25f);
    mixer.play(mixer.add_clip({nan, 3.0f, -3.0f, 0.25f}), 0.5f);
    EXPECT_EQ(mix(mixer, 4), (std::vector<float>{0.0f, 0.5f, -0.5f, 0.125f}));
}

TEST(Mixer, TheGameAndTheAudioThreadMayUseItAtOnce) {
    Mixer mixer;
    const int first = mixer.add_clip(ramp_clip(2000, 1.0f));
    std::atomic<bool> done = false;
    std::thread game([&] {
        for (int i = 0; i < 20000; ++i) {
            const int clip = i % 500 == 0 ? mixer.add_clip(ramp_clip(300)) : first;
            mixer.play(clip, 0.8f);
            mixer.loop(i % Mixer::loop_channels, i % 3 ? clip : first, static_cast<float>(i % 7) / 6);
            if (i % 1000 == 0) mixer.stop_all();
        }
        done = true;
    });
    std::vector<float> out(buffer);
    std::size_t out_of_range = 0;
    while (!done) {
        mixer.mix(out.data(), static_cast<int>(out.size()));
        out_of_range += static_cast<std::size_t>(
            std::count_if(out.begin(), out.end(), [](float s) { return !(s >= -1.0f && s <= 1.0f); }));
    }
    game.join();
    EXPECT_EQ(out_of_range, 0u);
}

}  // namespace
}  // namespace kelvara
