// Counts the frames a window really shows. A program may draw more frames than reach its window
// (the X server falls behind and coalesces them), so the count is taken where the picture lands:
// the DAMAGE extension reports when the window's contents change. With the "non-empty" report
// level the server sends one DamageNotify when the window goes from unchanged to changed;
// subtracting the damage right after each notify re-arms it, so each notify is one shown frame
// (changes that land before the subtract reaches the server count as one, as a viewer sees them).
//
//   frames_shown <window id> <seconds> [still|grip]
//
// still: only watches. grip: also moves the pointer along a circle around the window's centre, so
// the game's grip, which steps one pixel a tick toward the pointer's motion, moves every tick.
//
// Prints "key value" lines: the window size, frames, frames a second, the intervals between frames
// in ticks of 1/60 s (≤ 1.5, ≤ 2.5, ≤ 3.5, more; and how many of them ≤ 0.5), the longest gap
// (counting from the start of the count to the first frame and from the last frame to its end) and
// the pointer moves made.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double tick_seconds = 1.0 / 60.0;

// The pointer moves several times a tick, as a real mouse reports (125 Hz and more), rather than
// once: the game reads the pointer once a tick on its own clock, and a reading taken late (the X
// server busy) or early would otherwise see two moves or none, and the grip would stand still.
constexpr int moves_per_tick = 4;
// One turn of the circle in ticks. The grip swings about a quarter of this to either side of
// where it started, well inside its box (35 pixels from its nearest edge at the start).
constexpr double turn_ticks = 48.0;

int x_error(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "frames_shown: X error: %s (the window may have gone)\n", text);
    std::exit(1);
}

double seconds_since(Clock::time_point start, Clock::time_point t) {
    return std::chrono::duration<double>(t - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 ||
        (argc == 4 && std::strcmp(argv[3], "still") != 0 && std::strcmp(argv[3], "grip") != 0)) {
        std::fprintf(stderr, "usage: frames_shown <window id> <seconds> [still|grip]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double seconds = std::strtod(argv[2], nullptr);
    const bool grip = argc == 4 && std::strcmp(argv[3], "grip") == 0;
    if (window == 0 || !(seconds > 0)) {
        std::fprintf(stderr, "frames_shown: a window id and a number of seconds above 0, please\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "frames_shown: no display\n");
        return 1;
    }
    XSetErrorHandler(x_error);
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "frames_shown: the X server has no DAMAGE extension\n");
        return 1;
    }
    int xtest_event = 0, xtest_error = 0, xtest_major = 0, xtest_minor = 0;
    if (grip && !XTestQueryExtension(display, &xtest_event, &xtest_error, &xtest_major, &xtest_minor)) {
        std::fprintf(stderr, "frames_shown: the X server has no XTEST extension\n");
        return 1;
    }

    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const int screen = XScreenNumberOfScreen(attributes.screen);
    int centre_x = 0, centre_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, attributes.width / 2, attributes.height / 2,
                          &centre_x, &centre_y, &child);
    // Each move must change the game's 800 × 750 pointer position on its own, whatever the window's
    // scale and wherever the circle runs: a move of this length is at least scale + 1 window
    // pixels along one axis, more than one of the game's pixels.
    const double scale = attributes.height / 750.0;
    const double step = (scale + 1.0) * std::numbers::sqrt2;
    const double radius = step * turn_ticks * moves_per_tick / (2 * std::numbers::pi);

    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);

    std::vector<double> frames;  // seconds from the start of the count
    frames.reserve(static_cast<std::size_t>(seconds * 240) + 16);
    long moves = 0;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const auto move_period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(tick_seconds / moves_per_tick));
    Clock::time_point next_move = start;
    const int fd = XConnectionNumber(display);

    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damage_event + XDamageNotify) {
                const Clock::time_point now = Clock::now();
                if (now < end) frames.push_back(seconds_since(start, now));
                XDamageSubtract(display, damage, None, None);
            }
        }
        Clock::time_point now = Clock::now();
        if (now >= end) break;
        if (grip && now >= next_move) {
            // The position follows the clock, so a late move catches up instead of lagging.
            const double angle =
                2 * std::numbers::pi * seconds_since(start, now) / (turn_ticks * tick_seconds);
            const int x = centre_x + static_cast<int>(std::lround(radius * std::sin(angle)));
            const int y = centre_y - static_cast<int>(std::lround(radius * std::cos(angle)));
            XTestFakeMotionEvent(display, screen, x, y, CurrentTime);
            ++moves;
            while (next_move <= now) next_move += move_period;
        }
        XFlush(display);
        now = Clock::now();
        const Clock::time_point wake = grip ? std::min(next_move, end) : end;
        const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::max(wake - now, Clock::duration::zero()));
        timespec timeout{static_cast<time_t>(wait.count() / 1000000000),
                         static_cast<long>(wait.count() % 1000000000)};
        pollfd watched{fd, POLLIN, 0};
        ppoll(&watched, 1, &timeout, nullptr);
    }

    const double counted = seconds_since(start, Clock::now());
    XDamageDestroy(display, damage);
    XCloseDisplay(display);

    // Intervals on half-tick bounds: a frame that arrives on time reads as one tick give or take
    // the scheduling of this program and the server, one missed frame as two. Under half a tick
    // apart, two notifies are a burst the server let through together or one frame drawn in parts;
    // counted apart as well, since many of them would inflate the count.
    long le05 = 0, le15 = 0, le25 = 0, le35 = 0, more = 0;
    double longest = frames.empty() ? counted : std::max(frames.front(), counted - frames.back());
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const double gap = frames[i] - frames[i - 1];
        longest = std::max(longest, gap);
        const double ticks = gap / tick_seconds;
        if (ticks <= 0.5) ++le05;
        if (ticks <= 1.5)
            ++le15;
        else if (ticks <= 2.5)
            ++le25;
        else if (ticks <= 3.5)
            ++le35;
        else
            ++more;
    }
    std::printf("window %dx%d\n", attributes.width, attributes.height);
    std::printf("mode %s\n", grip ? "grip" : "still");
    std::printf("seconds %.2f\n", counted);
    std::printf("frames %zu\n", frames.size());
    std::printf("frames_per_second %.1f\n", static_cast<double>(frames.size()) / counted);
    std::printf("intervals_le_0.5_ticks %ld\n", le05);  // also among those up to 1.5
    std::printf("intervals_le_1.5_ticks %ld\n", le15);
    std::printf("intervals_le_2.5_ticks %ld\n", le25);
    std::printf("intervals_le_3.5_ticks %ld\n", le35);
    std::printf("intervals_more %ld\n", more);
    std::printf("longest_gap_ticks %.2f\n", longest / tick_seconds);
    std::printf("longest_gap_ms %.1f\n", longest * 1000);
    std::printf("pointer_moves %ld\n", moves);
    return 0;
}
