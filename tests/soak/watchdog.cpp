/*
 * Keeps the seed and the current tick in globals that signal handlers can read, so that a hang or
 * a crash can print both to stderr. start_watchdog installs the handlers but starts no countdown;
 * watchdog_tick records the tick and restarts the alarm, and stop_watchdog cancels it. In
 * sanitizer builds a sanitizer death callback takes the place of the fatal-signal handlers.
 */
#include "soak/watchdog.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define KELVARA_SOAK_SANITIZED 1
#include <sanitizer/common_interface_defs.h>
#endif

namespace kelvara::soak {
namespace {

// Read by signal handlers: plain integers, written only by the main thread between ticks.
volatile std::uint64_t watched_seed = 0;
volatile long watched_tick = 0;
unsigned watchdog_seconds = 0;

// Formats without allocating, for the handlers.
char* put_text(char* at, const char* text) {
    while (*text) *at++ = *text++;
    return at;
}
// Digits come out lowest first and are copied backwards: 407 is held as 7, 0, 4. The do-while
// makes zero print as one digit, and 24 places are enough for the 20 digits of the largest 64-bit
// value.
char* put_number(char* at, unsigned long long v) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) *at++ = digits[--n];
    return at;
}

void tell(const char* what) {
    // Nothing checks this bound: the fixed words and the two numbers take at most 59 bytes, which
    // leaves 197 for `what`.
    char line[256];
    char* at = put_text(line, "soak: seed ");
    at = put_number(at, watched_seed);
    at = put_text(at, " tick ");
    const long tick = watched_tick;
    at = put_number(at, static_cast<unsigned long long>(tick < 0 ? 0 : tick));
    at = put_text(at, ": ");
    at = put_text(at, what);
    at = put_text(at, "\n");
    const ssize_t ignored = ::write(STDERR_FILENO, line, static_cast<std::size_t>(at - line));
    (void)ignored;
}

void on_alarm(int) {
    tell("a pass of the main loop did not return within the watchdog's time");
    // Under AddressSanitizer with handle_abort=1 the abort prints where the pass was stuck.
    std::abort();
}

#ifdef KELVARA_SOAK_SANITIZED
void on_sanitizer_death() { tell("a sanitizer stopped the run (its report is above)"); }
#else
void on_fatal_signal(int signal) {
    tell(signal == SIGSEGV ? "SIGSEGV" : signal == SIGFPE ? "SIGFPE" : signal == SIGBUS ? "SIGBUS" : "fatal signal");
    // The handler is reset: returning re-runs the fault with the default action (a core dump).
}
#endif

}  // namespace

void start_watchdog(std::uint64_t seed, int seconds) {
    watched_seed = seed;
    // alarm(0) cancels a countdown instead of starting one, so zero or less becomes one second.
    watchdog_seconds = static_cast<unsigned>(seconds > 0 ? seconds : 1);
    struct sigaction alarm_action {};
    alarm_action.sa_handler = on_alarm;
    sigemptyset(&alarm_action.sa_mask);
    sigaction(SIGALRM, &alarm_action, nullptr);
#ifdef KELVARA_SOAK_SANITIZED
    __sanitizer_set_death_callback(on_sanitizer_death);
#else
    struct sigaction fatal {};
    fatal.sa_handler = on_fatal_signal;
    fatal.sa_flags = SA_RESETHAND;
    sigemptyset(&fatal.sa_mask);
    for (const int signal : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) sigaction(signal, &fatal, nullptr);
#endif
}

void watchdog_tick(long tick) {
    watched_tick = tick;
    // A new alarm replaces the pending one, so the time runs from the latest tick.
    alarm(watchdog_seconds);
}

void stop_watchdog() {
    alarm(0);
#ifdef KELVARA_SOAK_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
}

}  // namespace kelvara::soak
