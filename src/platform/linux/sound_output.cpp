#include "platform/linux/sound_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include "platform/mixer.h"

namespace kelvara {

namespace {

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

// With no sound card, ALSA writes a dozen lines of complaint to stderr as SDL looks for a device. A
// game with no sound device is silent, not noisy: ALSA is given an error handler that says nothing.
// SDL loads ALSA itself, by the same name, only when it is there; nothing of ALSA is linked.
void quiet_alsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    // Kept loaded: the handler must stay set for as long as SDL uses the library.
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&say_nothing);
}

void SDLCALL feed(void* userdata, Uint8* stream, int length) {
    // The mixer writes exactly the format asked for; SDL converts it for the device.
    static_cast<Mixer*>(userdata)->mix(reinterpret_cast<float*>(stream),
                                       length / static_cast<int>(sizeof(float)));
}

}  // namespace

SoundOutput::SoundOutput(Mixer& mixer) : mixer_(mixer) {
    // SDL's hints and its count of started subsystems are not safe to touch from two threads: the
    // hints are set here, on the game's thread, before the opener starts, and the opener starts
    // only the audio driver itself (SDL_AudioInit counts in no subsystem), which may wait on the
    // sound server as it connects, and the device.
    // The name the desktop's volume control shows for the game's stream.
    SDL_SetHint(SDL_HINT_APP_NAME, "Kelvara");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kelvara");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Kelvara");
    // Ctrl+C and the window manager are the GTK kit's business, not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quiet_alsa();
    opener_ = std::thread([this] {
        open();
        // What SDL kept for this thread (the text of its last error), which it frees by itself only
        // on threads it started.
        SDL_TLSCleanup();
    });
}

SoundOutput::~SoundOutput() {
    // A server that is slow to answer is waited for here, at the end, never at the start.
    if (opener_.joinable()) opener_.join();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (driver_started_) SDL_AudioQuit();
    state_ = State::silent;
}

void SoundOutput::open() {
    if (SDL_AudioInit(nullptr) != 0) {
        state_ = State::silent;
        return;
    }
    driver_started_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::sample_rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = buffer_frames;
    wanted.callback = feed;
    wanted.userdata = &mixer_;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        // Shut down here rather than at the end: SDL's ALSA driver takes a tenth of a second to stop.
        SDL_AudioQuit();
        driver_started_ = false;
        state_ = State::silent;
        return;
    }
    device_ = device;
    SDL_PauseAudioDevice(device, 0);
    state_ = State::playing;
}

}  // namespace kelvara
