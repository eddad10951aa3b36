#pragma once

// The mixer played on the default sound device through WASAPI, in shared mode: the game's own mono
// float stream at 48 kHz, converted by the Windows audio engine for whatever device is there. The
// Windows headers stay inside this file's implementation.
//
// The device is opened on a thread of its own, so that a slow or missing device never holds up the
// start of the game; with no device at all the game simply stays silent and says nothing. The same
// thread then feeds the device each time it has room. After that the game talks only to the Mixer:
// a device that vanishes or stops answering mid-game ends the thread, and the game goes on as
// before, silently.

#include <memory>
#include <thread>

namespace kelvara {

class Mixer;

class SoundOutput {
  public:
    // Asked of the audio engine: 10 ms at the mixer's 48 kHz, so that a sound starts within a frame
    // or so of the tick that played it. The engine may give a little more.
    static constexpr int buffer_frames = 480;

    enum class State { opening, playing, silent };

    // Starts opening the device; the mixer must outlive this object.
    explicit SoundOutput(Mixer& mixer);
    // Stops the thread and waits for it, though never for long: a thread held up in a call to a
    // device that no longer answers is left to end by itself, and never touches the mixer again.
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Whether the device is still being opened, is being played, or could not be (or was lost, or
    // closed).
    State state() const;

  private:
    // What the game's thread and the audio thread share, defined with the Windows code. Each holds
    // it, so that it outlives a thread that is left behind.
    struct Shared;

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace kelvara
