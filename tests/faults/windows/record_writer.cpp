// A writer of the game's records for the test that kills it at random moments. Started with the
// folder, it waits to be told on its standard input which catch to start from and for how many
// rounds (negative: for ever), "<first> <rounds>\n"; it then keeps catches (in the journal and the
// cooler), saves the settings and stores new spots' depths in a loop with the game's own writers, and
// reports each write done on its standard output. Its input ending first, it ends having done nothing.
//
//     record_writer <folder>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "faults/killed_writer.h"
#include "platform/windows/wide_paths.h"

namespace {

// The order on standard input, up to its line end; empty when the input ended first.
std::string order() {
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    std::string line;
    char c = 0;
    DWORD got = 0;
    while (::ReadFile(in, &c, 1, &got, nullptr) && got == 1 && c != '\n') line += c;
    return c == '\n' ? line : std::string();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    const std::string folder = kelvara::utf8_text(argv[1]).value_or(std::string());
    const std::string told = order();
    if (told.empty()) return 0;
    char* rest = nullptr;
    const int first = static_cast<int>(std::strtol(told.c_str(), &rest, 10));
    const int rounds = static_cast<int>(std::strtol(rest, nullptr, 10));
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    return kelvara::testing::write_in_a_loop(folder, first, rounds, [&](const kelvara::testing::Report& r) {
        DWORD written = 0;
        return ::WriteFile(out, &r, sizeof r, &written, nullptr) && written == sizeof r;
    });
}
