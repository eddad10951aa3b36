// The Windows build's own figures, measured where it runs, beside the Linux benchmarks of the same
// work (bench_frame's frame, bench_present's present). Google Benchmark is not built for Windows here,
// so the timing is round_timer.h's, over a number of rounds (9 unless given). Printed per case: the
// median round, the fastest and the slowest, in ms a call.
//   frame                 one busy fishing tick (busy_game.h) drawn by the game's painter, pictures
//                         decoded by WIC and text rasterised by GDI+
//   present/W×H           a changed 800 × 750 back buffer scaled by the frame scaler into a W × H
//                         picture in memory, the whole frame changed (bench_present's present)
//   present_window/W×H    the same, scaled into a DIB section, then copied whole to a real window of
//                         that size with BitBlt and handed to the window system, as the window kit
//                         does with its changed parts. Under Wine the copy lands in the window's
//                         surface, which the next wait for messages hands to X (MIT-SHM, not waited
//                         for): the X server's own copy is on its side, in cpu_under_wine.sh's figures
// Sizes: 734 × 688 (the window on a 768-row desktop), 800 × 750 (a copy) and 1600 × 1500 (twice the
// size; a second thread helps the scaler). The window needs a screen of at least 1600 × 1500.
//
//   bench_windows [rounds [frame|present|present_window...]]     (every case unless named)

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "busy_game.h"
#include "round_timer.h"
#include "platform/frame_scaler.h"
#include "platform/headless_kit.h"

namespace {

struct WindowSize {
    int width, height;
};
constexpr WindowSize window_sizes[] = {{734, 688}, {800, 750}, {1600, 1500}};

// Times `call` as the harness does and prints its line.
void time_case(const std::string& name, int rounds, const std::function<void()>& call) {
    kelvara::bench::print_rounds(name, kelvara::bench::time_rounds(rounds, call));
}

// --- frame ---

bool frame(int rounds) {
    kelvara::HeadlessKit kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    kelvara::bench::BusyGame busy(program);
    if (!busy.start(kit)) {
        std::fprintf(stderr, "bench_windows: the game did not start from %s\n", KELVARA_GAME_DIR);
        return false;
    }
    time_case("frame", rounds, [&] { busy.tick(); });
    // Every part on screen in every tick, or the frame measured was not the busy one.
    const kelvara::bench::BusyGame::Shares s = busy.shares();
    std::printf("%-26s fighting %.2f, school %.2f, reeling %.2f, splash %.2f\n", "  (share of ticks)",
                s.fighting, s.school, s.reeling, s.splash);
    return true;
}

// --- present ---

// A real fishing frame, as bench_present scales: the first one after start-up.
bool first_frame(kelvara::Program& program) {
    if (program.start() != 0) {
        std::fprintf(stderr, "bench_windows: the game did not start from %s\n", KELVARA_GAME_DIR);
        return false;
    }
    program.run_pass();
    return true;
}

// The whole frame scaled into pixels (rows `stride` bytes apart) the scaler was laid out for.
void scale_whole(kelvara::FrameScaler& scaler, const kelvara::PixelPicture& frame, std::uint8_t* pixels,
                 int stride) {
    scaler.scale(reinterpret_cast<const std::uint8_t*>(frame.pixels.data()), frame.stride(), pixels, stride,
                 0, kelvara::screen_height - 1);
}

bool present(int rounds) {
    kelvara::HeadlessKit kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    if (!first_frame(program)) return false;
    const kelvara::PixelPicture& frame = kit.canvas().back_buffer();
    for (const WindowSize size : window_sizes) {
        kelvara::FrameScaler scaler;
        scaler.resize(size.width, size.height);
        std::vector<std::uint32_t> window(static_cast<std::size_t>(size.width) * size.height);
        auto* pixels = reinterpret_cast<std::uint8_t*>(window.data());
        scaler.clear(pixels, size.width * 4);  // once a size, as the window kit does
        time_case("present/" + std::to_string(size.width) + "x" + std::to_string(size.height), rounds,
                  [&] { scale_whole(scaler, frame, pixels, size.width * 4); });
    }
    return true;
}

// --- present to a real window ---

constexpr wchar_t window_class[] = L"KelvaraBenchWindow";

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // every pixel is the picture's
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            ::BeginPaint(window, &paint);
            ::EndPaint(window, &paint);
            return 0;
        }
        default:
            return ::DefWindowProcW(window, message, w, l);
    }
}

void run_messages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// A window without a frame whose client area is the whole W × H, at the screen's corner, and a DIB
// section of its size selected into a memory DC, as the window kit keeps them.
class BenchWindow {
  public:
    BenchWindow(int width, int height) : width_(width), height_(height) {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        window_ = ::CreateWindowExW(0, window_class, L"Kelvara bench", WS_POPUP, 0, 0, width, height, nullptr,
                                    nullptr, instance, nullptr);
        if (!window_) return;
        ::ShowWindow(window_, SW_SHOWNORMAL);
        ::UpdateWindow(window_);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = -height;  // top row first
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        picture_ = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!picture_ || !bits) return;
        bits_ = static_cast<std::uint8_t*>(bits);
        picture_dc_ = ::CreateCompatibleDC(nullptr);
        picture_dc_default_ = ::SelectObject(picture_dc_, picture_);
        // Until the window is on the screen, copies to it land nowhere.
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
            run_messages();
            ::Sleep(10);
        }
    }
    ~BenchWindow() {
        if (picture_dc_) {
            ::SelectObject(picture_dc_, picture_dc_default_);
            ::DeleteDC(picture_dc_);
        }
        if (picture_) ::DeleteObject(picture_);
        if (window_) ::DestroyWindow(window_);
        run_messages();
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    bool ready() const { return bits_ != nullptr && picture_dc_ != nullptr; }
    std::uint8_t* pixels() { return bits_; }
    int stride() const { return width_ * 4; }

    // The picture copied whole to the window, then the window system given the chance to take it
    // to the screen, as the window kit's wait for the next tick gives it.
    void show() {
        const HDC dc = ::GetDC(window_);
        ::BitBlt(dc, 0, 0, width_, height_, picture_dc_, 0, 0, SRCCOPY);
        ::ReleaseDC(window_, dc);
        ::MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        run_messages();
    }

  private:
    int width_, height_;
    HWND window_ = nullptr;
    HBITMAP picture_ = nullptr;
    HDC picture_dc_ = nullptr;
    HGDIOBJ picture_dc_default_ = nullptr;
    std::uint8_t* bits_ = nullptr;
};

bool present_window(int rounds) {
    kelvara::HeadlessKit kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    if (!first_frame(program)) return false;
    const kelvara::PixelPicture& frame = kit.canvas().back_buffer();

    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = window_procedure;
    type.hInstance = ::GetModuleHandleW(nullptr);
    type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = window_class;
    if (!::RegisterClassExW(&type)) {
        std::fprintf(stderr, "bench_windows: no window class\n");
        return false;
    }
    for (const WindowSize size : window_sizes) {
        BenchWindow window(size.width, size.height);
        if (!window.ready()) {
            std::fprintf(stderr, "bench_windows: no %d x %d window\n", size.width, size.height);
            return false;
        }
        kelvara::FrameScaler scaler;
        scaler.resize(size.width, size.height);
        scaler.clear(window.pixels(), window.stride());
        time_case(
            "present_window/" + std::to_string(size.width) + "x" + std::to_string(size.height), rounds, [&] {
                ::GdiFlush();  // GDI done reading the bitmap before it is written, as the window kit waits
                scale_whole(scaler, frame, window.pixels(), window.stride());
                window.show();
            });
    }
    return true;
}

struct Case {
    const char* name;
    bool (*run)(int rounds);
};
constexpr Case cases[] = {{"frame", frame}, {"present", present}, {"present_window", present_window}};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_windows [rounds [frame|present|present_window...]]\n");
        return 2;
    }
    std::vector<std::string> wanted(argv + std::min(argc, 2), argv + argc);
    for (const std::string& name : wanted) {
        if (std::none_of(std::begin(cases), std::end(cases), [&](const Case& c) { return name == c.name; })) {
            std::fprintf(stderr, "bench_windows: no case %s (frame, present, present_window)\n",
                         name.c_str());
            return 2;
        }
    }
    // Device pixels, so a window is as many screen pixels as it says whatever the desktop's scale.
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    std::printf("%-26s %9s %9s %9s   (ms a call)\n", "case", "median", "min", "max");
    int failed = 0;
    for (const Case& c : cases) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), c.name) == wanted.end()) continue;
        failed += c.run(rounds) ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
