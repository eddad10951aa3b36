#pragma once

// What the tests of a game folder the game cannot write to share on every machine: a short session
// of play in the folder, what the player saw in it, and the check of it against what a situation
// expects.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace kelvara::testing {

inline const std::string rockfish = "50001\n23\n120\n40\n1.57\n0\n";
inline const std::string settings = "[AtariFrequency]\natari_frequency=2\n[Suishin]\nsea.jpg=7.3\n";
// The messages of a session that could write no catch log at all.
inline const std::string cannot_write_log = "cannot open\ncannot create\nclear?\nclear failed\n";

// What the player saw and what the log held after the catch was kept.
struct Outcome {
    std::string messages;  // their short names, one per line
    std::string log_after_keep = "<none>";
    bool went_on = false;  // every pass after it all went on
    bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Outcome& o);

// A short session: keep a catch, look into the cooler, empty it, change the bite frequency, end
// with Escape, and one more pass.
Outcome play(const std::string& game_folder);

struct Situation {
    const char* what;
    // Makes the situation in the folder; returns the game folder to play in.
    std::function<std::string(const TempFolder&)> make;
    Outcome expected;
    // The files the session must have left as they were (name, contents; nullopt: not there).
    std::vector<std::pair<std::string, std::optional<std::string>>> left;
};

// Checks what a session in the situation saw and left in the folder.
void expect_as_expected(const Situation& situation, const TempFolder& folder, Outcome seen);

}  // namespace kelvara::testing
