#pragma once

// The mixer played on the desktop's sound device through SDL's audio subsystem (PipeWire,
// PulseAudio or ALSA, whichever SDL finds). SDL stays inside this file's implementation.
//
// Made on the game's thread, after the pads (SDL's hints are all set before the opener starts). The
// device is opened on a thread of its own, so that a slow or missing sound server never holds up
// the start of the game; with no device at all the game simply stays silent and says nothing. After
// that the game talks only to the Mixer: a device that vanishes mid-game stops asking for sound, and
// the game goes on as before.

#include <atomic>
#include <cstdint>
#include <thread>

namespace kelvara {

class Mixer;

class SoundOutput {
public:
    // Small buffers, so that a sound starts within a few frames of the tick that played it.
    static constexpr int buffer_frames = 512;

    enum class State { opening, playing, silent };

    // Starts opening the device; the mixer must outlive this object.
    explicit SoundOutput(Mixer& mixer);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Whether the device is still being opened, was opened, or could not be (or was closed).
    State state() const { return state_.load(); }

private:
    void open();

    Mixer& mixer_;
    std::atomic<State> state_{State::opening};
    // Written by the opening thread before it ends.
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
    bool driver_started_ = false;
    std::thread opener_;
};

}  // namespace kelvara
