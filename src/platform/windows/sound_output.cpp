#include "platform/windows/sound_output.h"

#include <windows.h>
// After windows.h, which the WASAPI headers assume.
#include <audioclient.h>
#include <audiopolicy.h>
#include <mmdeviceapi.h>
#include <mmreg.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/mixer.h"

namespace kelvara {

namespace {

using Microsoft::WRL::ComPtr;

// The audio engine counts time in units of 100 ns.
constexpr REFERENCE_TIME buffer_duration =
    static_cast<REFERENCE_TIME>(SoundOutput::buffer_frames) * 10'000'000 / Mixer::sample_rate;

// A device that has taken nothing for this long (2 s) is gone, whatever it says: a stream whose
// server stopped answering may neither fail nor signal again. Its event is given up on this often.
constexpr ULONGLONG stall_limit = 2 * 10'000'000;
constexpr DWORD wait_limit_ms = 250;
// How long closing waits for the thread to end; ending normally takes a few milliseconds.
constexpr DWORD close_limit_ms = 1000;

// The time the machine has been awake, in 100 ns units: a machine that slept did not see its device
// stall.
ULONGLONG awake_time() {
    ULONGLONG time = 0;
    QueryUnbiasedInterruptTime(&time);
    return time;
}

struct CloseHandleDeleter {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, CloseHandleDeleter>;

// COM for the calling thread, for as long as this lives. Declared before any COM object it serves,
// so that they are released first.
class ComThread {
  public:
    ComThread() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ComThread() {
        if (started_) CoUninitialize();
    }
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;

    bool started() const { return started_; }

  private:
    bool started_;
};

// The mixer's own format, the same as on every machine: the engine converts it for the device.
WAVEFORMATEXTENSIBLE mixer_format() {
    WAVEFORMATEXTENSIBLE format{};
    format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    format.Format.nChannels = 1;
    format.Format.nSamplesPerSec = Mixer::sample_rate;
    format.Format.wBitsPerSample = 8 * sizeof(float);
    format.Format.nBlockAlign = sizeof(float);
    format.Format.nAvgBytesPerSec = Mixer::sample_rate * sizeof(float);
    format.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    format.Samples.wValidBitsPerSample = 8 * sizeof(float);
    format.dwChannelMask = SPEAKER_FRONT_CENTER;
    // KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, written out: the named one needs a library linked for it.
    format.SubFormat = {
        WAVE_FORMAT_IEEE_FLOAT, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    return format;
}

// The game's stream on the default device, as far as it has been opened.
struct Stream {
    ComPtr<IAudioClient> client;
    ComPtr<IAudioRenderClient> renderer;
    Handle ready;  // signalled by the engine each time the buffer has room
    UINT32 frames = 0;
};

// The name the volume mixer shows for the game's stream. Without it the stream still plays.
void name_session(IAudioClient& client) {
    ComPtr<IAudioSessionControl> session;
    if (SUCCEEDED(client.GetService(IID_PPV_ARGS(&session)))) session->SetDisplayName(L"Kelvara", nullptr);
}

// Opens and starts the stream, its buffer filled with silence first so that it starts without a
// click; any failure is the device's answer that there is no sound to be had.
HRESULT open(Stream& stream) {
    ComPtr<IMMDeviceEnumerator> devices;
    HRESULT result =
        CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, IID_PPV_ARGS(&devices));
    ComPtr<IMMDevice> device;
    if (SUCCEEDED(result)) result = devices->GetDefaultAudioEndpoint(eRender, eConsole, &device);
    if (SUCCEEDED(result))
        result = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, &stream.client);
    if (FAILED(result)) return result;

    WAVEFORMATEXTENSIBLE format = mixer_format();
    result =
        stream.client->Initialize(AUDCLNT_SHAREMODE_SHARED,
                                  AUDCLNT_STREAMFLAGS_EVENTCALLBACK | AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM |
                                      AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY,
                                  buffer_duration, 0, &format.Format, nullptr);
    if (FAILED(result)) return result;
    stream.ready.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!stream.ready) return HRESULT_FROM_WIN32(GetLastError());
    result = stream.client->SetEventHandle(stream.ready.get());
    if (SUCCEEDED(result)) result = stream.client->GetBufferSize(&stream.frames);
    if (SUCCEEDED(result)) result = stream.client->GetService(IID_PPV_ARGS(&stream.renderer));
    if (FAILED(result)) return result;
    name_session(*stream.client.Get());

    BYTE* data = nullptr;
    result = stream.renderer->GetBuffer(stream.frames, &data);
    if (SUCCEEDED(result)) result = stream.renderer->ReleaseBuffer(stream.frames, AUDCLNT_BUFFERFLAGS_SILENT);
    if (SUCCEEDED(result)) result = stream.client->Start();
    return result;
}

}  // namespace

struct SoundOutput::Shared {
    explicit Shared(Mixer& played) : mixer(&played) {}

    // The thread's whole life: opens the stream, plays it until told to stop or until the device is
    // lost, then closes it.
    void run();
    void feed(Stream& stream);
    // Mixes into the device's buffer, unless the game has gone on without this thread.
    bool mix(BYTE* out, UINT32 frames);

    Handle stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};      // set by the game's thread
    Handle finished{CreateEventW(nullptr, TRUE, FALSE, nullptr)};  // set by the audio thread as it ends
    std::atomic<State> state{State::opening};
    std::mutex mixing;
    Mixer* mixer;  // under `mixing`; null once the audio thread is left behind
};

void SoundOutput::Shared::run() {
    // The device is fed in time only if this thread is woken before the game's when both are ready.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    {
        const ComThread com;
        Stream stream;
        if (com.started() && SUCCEEDED(open(stream))) {
            state = State::playing;
            feed(stream);
            // Said before stopping and releasing the stream, which a device that stopped answering
            // may hold up.
            state = State::silent;
            stream.client->Stop();
        }
    }
    state = State::silent;
    SetEvent(finished.get());
}

// Mixes exactly the frames the device has room for, each time it signals, until told to stop or
// until the device fails (removed, its server gone) or stalls.
void SoundOutput::Shared::feed(Stream& stream) {
    const HANDLE events[] = {stop.get(), stream.ready.get()};
    ULONGLONG last_taken = awake_time();
    for (;;) {
        // Both at once count as the stop: it comes first.
        const DWORD woken = WaitForMultipleObjects(2, events, FALSE, wait_limit_ms);
        if (woken == WAIT_OBJECT_0 + 1) {
            UINT32 padding = 0;
            if (FAILED(stream.client->GetCurrentPadding(&padding))) return;
            if (padding < stream.frames) {
                const UINT32 room = stream.frames - padding;
                BYTE* data = nullptr;
                if (FAILED(stream.renderer->GetBuffer(room, &data)) || !mix(data, room)) return;
                if (FAILED(stream.renderer->ReleaseBuffer(room, 0))) return;
                last_taken = awake_time();
            }
        } else if (woken != WAIT_TIMEOUT) {
            return;  // the stop, or a wait that cannot be made
        }
        if (awake_time() - last_taken > stall_limit) return;
    }
}

bool SoundOutput::Shared::mix(BYTE* out, UINT32 frames) {
    const std::lock_guard lock(mixing);
    if (mixer == nullptr) return false;
    // The stream's format is the mixer's, so the mixer writes straight into the buffer.
    mixer->mix(reinterpret_cast<float*>(out), static_cast<int>(frames));
    return true;
}

SoundOutput::SoundOutput(Mixer& mixer) : shared_(std::make_shared<Shared>(mixer)) {
    // Without a way to stop it or see it end, no thread is started: the game is silent rather than
    // unable to end.
    if (!shared_->stop || !shared_->finished) {
        shared_->state = State::silent;
        return;
    }
    try {
        thread_ = std::thread([shared = shared_] { shared->run(); });
    } catch (const std::system_error&) {
        shared_->state = State::silent;
    }
}

SoundOutput::~SoundOutput() {
    if (!thread_.joinable()) return;
    SetEvent(shared_->stop.get());
    if (WaitForSingleObject(shared_->finished.get(), close_limit_ms) == WAIT_OBJECT_0) {
        thread_.join();
        return;
    }
    // Opening, stopping or releasing a stream cannot be interrupted, and a sound server that stopped
    // answering can hold them up for good. The game is not held up with them.
    const std::lock_guard lock(shared_->mixing);
    shared_->mixer = nullptr;
    shared_->state = State::silent;
    thread_.detach();
}

SoundOutput::State SoundOutput::state() const {
    return shared_->state.load();
}

}  // namespace kelvara
