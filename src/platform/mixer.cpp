/*
 * Turns requests for sounds into a stream of samples. play, loop and stop_all note what is wanted
 * in wanted_ under mutex_; mix first has pick_up_wanted copy those notes to taken_ and turn them
 * into voices, then sums one-shots and loops into the buffer and limits the sum. The stops and
 * changes counters are compared with the last values seen, so a request takes effect once however
 * many buffers follow.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace kelvara {

namespace {

float clamp_volume(float volume) {
    // NaN compares false and becomes silence.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

// Linear below the knee, so ordinary mixes are exact; above it a tanh curve that leaves the knee
// with the same slope and flattens towards 1, so a loud pile-up is squeezed rather than cut flat.
float limit(float sample) {
    constexpr float knee = Mixer::limiter_knee;
    const float size = std::fabs(sample);
    if (size <= knee) return sample;
    // A sample of 1.0 lies 0.25 above the knee and becomes 0.75 + 0.25 * tanh(1), about 0.94.
    const float bent = knee + (1.0f - knee) * std::tanh((size - knee) / (1.0f - knee));
    return std::copysign(std::min(bent, 1.0f), sample);
}

}  // namespace

Mixer::Mixer() {
    // pick_up_wanted holds the list to max_voices, so with this room the audio thread never
    // allocates to add a voice.
    one_shots_.reserve(max_voices);
}

Mixer::~Mixer() = default;

// An id outside clips_, no_sound included, gives an empty view with null data. Growing clips_
// moves only the pointers, so views held by voices stay valid and mix can read them without the
// lock.
Mixer::Clip Mixer::clip_of(int clip) const {
    if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size()) return {};
    return *clips_[static_cast<std::size_t>(clip)];
}

int Mixer::add_clip(std::vector<float> samples) {
    if (samples.empty()) return no_sound;
    // NaN is tested first because std::clamp would let it through, and it would spoil every sum it
    // enters.
    for (float& sample : samples) sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    auto clip = std::make_unique<const std::vector<float>>(std::move(samples));
    const std::lock_guard lock(mutex_);
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size() - 1);
}

void Mixer::play(int clip, float volume) {
    const std::lock_guard lock(mutex_);
    const Clip samples = clip_of(clip);
    volume = clamp_volume(volume);
    if (samples.empty() || volume == 0.0f) return;
    Wanted& w = wanted_;
    if (w.play_count == w.plays.size()) {
        // More plays in one buffer than voices: the oldest would be ended at once anyway.
        w.first_play = (w.first_play + 1) % w.plays.size();
        --w.play_count;
    }
    // With first_play 0 and 16 plays noted, the oldest is dropped, first_play becomes 1 and the
    // new play lands at (1 + 15) % 16 = 0, the place just freed.
    w.plays[(w.first_play + w.play_count) % w.plays.size()] = {samples, volume};
    ++w.play_count;
}

void Mixer::loop(int channel, int clip, float volume) {
    if (channel < 0 || channel >= loop_channels) return;
    const std::lock_guard lock(mutex_);
    Wanted::Loop& wanted = wanted_.loops[static_cast<std::size_t>(channel)];
    const Clip samples = clip_of(clip);
    // Every clip has its own samples, so equal data pointers mean the same clip. An unknown id
    // gives null, a change only when the channel had a clip.
    if (samples.data() != wanted.clip.data()) {
        wanted.clip = samples;
        ++wanted.changes;
    }
    wanted.volume = clamp_volume(volume);
}

void Mixer::stop_all() {
    const std::lock_guard lock(mutex_);
    // Plays noted before the stop are forgotten; those noted after it still sound, because
    // pick_up_wanted handles stops before plays.
    wanted_.play_count = 0;
    for (Wanted::Loop& wanted : wanted_.loops) wanted.volume = 0.0f;
    ++wanted_.stops;
}

void Mixer::pick_up_wanted() {
    {
        const std::lock_guard lock(mutex_);
        taken_ = wanted_;
        // Only the plays are used up: loops and counters describe a lasting state and stay.
        wanted_.play_count = 0;
    }
    if (taken_.stops != stops_seen_) {
        stops_seen_ = taken_.stops;
        one_shots_.clear();
        for (LoopChannel& channel : channels_) {
            channel.current.gain = channel.current.target = 0.0f;
            channel.fading = {};
        }
    }
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Wanted::Loop& wanted = taken_.loops[i];
        LoopChannel& channel = channels_[i];
        if (wanted.changes != loop_changes_seen_[i]) {
            loop_changes_seen_[i] = wanted.changes;
            if (channel.current.gain > 0.0f) {
                // Into a free fading place, or over the quietest fade when there is none.
                Voice& slot =
                    *std::min_element(channel.fading.begin(), channel.fading.end(),
                                      [](const Voice& a, const Voice& b) { return a.gain < b.gain; });
                // The copy keeps its position and gain, so the old clip carries on from the same
                // sample while it fades.
                slot = channel.current;
                slot.target = 0.0f;
            }
            channel.current = {wanted.clip, 0, 0.0f, wanted.volume};
        } else {
            channel.current.target = wanted.volume;
        }
    }
    for (std::size_t i = 0; i < taken_.play_count; ++i) {
        const Wanted::Play& play = taken_.plays[(taken_.first_play + i) % taken_.plays.size()];
        if (one_shots_.size() == static_cast<std::size_t>(max_voices)) one_shots_.erase(one_shots_.begin());
        one_shots_.push_back({play.clip, 0, play.volume, play.volume});
    }
}

void Mixer::mix_one_shots(float* out, std::size_t frames) {
    for (Voice& voice : one_shots_) {
        // With 100 samples left and 256 frames asked for, 100 are added, position reaches the
        // clip's size and the voice is erased below.
        const std::size_t count = std::min(frames, voice.clip.size() - voice.position);
        const float* samples = voice.clip.data() + voice.position;
        const float gain = voice.gain;
        for (std::size_t i = 0; i < count; ++i) out[i] += samples[i] * gain;
        voice.position += count;
    }
    std::erase_if(one_shots_, [](const Voice& voice) { return voice.position == voice.clip.size(); });
}

void Mixer::mix_loop(Voice& voice, float* out, std::size_t frames) {
    const std::size_t size = voice.clip.size();
    if (size == 0) return;
    const float* samples = voice.clip.data();
    std::size_t position = voice.position;
    float gain = voice.gain;
    const float target = voice.target;
    std::size_t i = 0;
    while (i < frames && gain != target) {
        // min and max land gain exactly on target, which ends this loop and lets mix recognise a
        // finished fade by comparing with 0.
        gain = gain < target ? std::min(gain + ramp_step, target) : std::max(gain - ramp_step, target);
        out[i++] += samples[position] * gain;
        if (++position == size) position = 0;
    }
    // Silent and meant to stay so: the loop holds its place until it is raised.
    if (gain != 0.0f) {
        while (i < frames) {
            const std::size_t count = std::min(frames - i, size - position);
            for (std::size_t k = 0; k < count; ++k) out[i + k] += samples[position + k] * gain;
            i += count;
            position += count;
            if (position == size) position = 0;
        }
    }
    voice.position = position;
    voice.gain = gain;
}

void Mixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    const auto count = static_cast<std::size_t>(frames);
    pick_up_wanted();
    std::fill(out, out + count, 0.0f);
    mix_one_shots(out, count);
    for (LoopChannel& channel : channels_) {
        mix_loop(channel.current, out, count);
        for (Voice& fading : channel.fading) {
            mix_loop(fading, out, count);
            if (fading.gain == 0.0f) fading = {};
        }
    }
    // The limiter comes last because it has to see the whole sum.
    for (std::size_t i = 0; i < count; ++i) out[i] = limit(out[i]);
}

}  // namespace kelvara
