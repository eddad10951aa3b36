#pragma once

// The game's sounds mixed into one stream: one-shots over each other, and a few loop channels for
// the continuous sounds (the reel, the sea). Plain C++, no audio library, so tests and benchmarks
// hear exactly what a player would.
//
// Two threads use it. The game thread adds clips and gives commands; they only note what is wanted,
// under a lock held for a few assignments, so the game never waits on the sound device. The audio
// thread calls mix for every buffer the device asks for; it takes the lock only to pick up those
// notes, then mixes without it. With no device nobody mixes, and the notes stay bounded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/kit.h"
#include "platform/wav_file.h"

namespace kelvara {

class Mixer {
public:
    static constexpr int sample_rate = sound_sample_rate;
    // One-shots sounding at once; a new one beyond this ends the oldest.
    static constexpr int max_voices = 16;
    static constexpr int loop_channels = Kit::loop_channels;
    // How far a loop's volume moves per sample: from silence to full in 10 ms, never a click.
    static constexpr float ramp_step = 1.0f / (sample_rate / 100);
    // Below this the mix passes unchanged; above it, it bends smoothly towards ±1 and never past.
    static constexpr float limiter_knee = 0.75f;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. A clip of mono samples at sample_rate, kept for the mixer's life; its id, or −1
    // (no_sound) for an empty clip. Samples are clamped to −1..1 (and any NaN silenced) here.
    int add_clip(std::vector<float> samples);
    // Starts a clip once at volume 0..1, from the next buffer.
    void play(int clip, float volume);
    // The continuous sound of a loop channel. The same clip again changes only its volume, gliding
    // there at ramp_step; volume 0 holds it still where it stands until it is raised again. Another
    // clip starts from its beginning while the old one fades out. A clip that is no clip fades the
    // channel out and empties it.
    void loop(int channel, int clip, float volume);
    // Silences everything from the next buffer on: one-shots end, loops drop to volume 0 at once
    // and hold their places.
    void stop_all();

    // Audio thread (one at a time). `frames` mono samples at sample_rate, each in −1..1.
    void mix(float* out, int frames);

private:
    using Clip = std::span<const float>;
    struct Voice {
        Clip clip;
        std::size_t position = 0;
        float gain = 0;
        float target = 0;
    };
    struct LoopChannel {
        Voice current;
        // The clips it played before, fading out. A fade lasts less than a buffer, so more than
        // one at a time only comes of changes faster than a player could hear.
        std::array<Voice, 3> fading;
    };
    // What the game thread has asked for since the last buffer.
    struct Wanted {
        struct Play {
            Clip clip;
            float volume;
        };
        std::array<Play, max_voices> plays{};  // a ring: beyond max_voices the oldest is forgotten
        std::size_t first_play = 0;
        std::size_t play_count = 0;
        struct Loop {
            Clip clip;
            float volume = 0;
            std::uint64_t changes = 0;  // counts clip changes, so A→B→A between buffers restarts A
        };
        std::array<Loop, loop_channels> loops{};
        std::uint64_t stops = 0;
    };

    Clip clip_of(int clip) const;  // under the lock
    void pick_up_wanted();
    void mix_one_shots(float* out, std::size_t frames);
    static void mix_loop(Voice& voice, float* out, std::size_t frames);

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<const std::vector<float>>> clips_;  // never moved once added
    Wanted wanted_;

    // The audio thread's own state.
    Wanted taken_;
    std::vector<Voice> one_shots_;  // oldest first
    std::array<LoopChannel, loop_channels> channels_{};
    std::array<std::uint64_t, loop_channels> loop_changes_seen_{};
    std::uint64_t stops_seen_ = 0;
};

}  // namespace kelvara
