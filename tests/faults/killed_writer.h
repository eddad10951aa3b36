#pragma once

// A writer of the game's records killed at any moment, as every machine runs one: the writes it makes
// in a loop with the game's own writers, what it reports of them, and what the test gathers from its
// reports. Each machine starts and kills it its own way (writer_processes.h).

#include <functional>
#include <map>
#include <set>
#include <string>

#include "game/codes.h"
#include "game/globals.h"

namespace kelvara::testing {

// The catch kept as the log's record n (from 1): every record says which one it is, so a record lost,
// shifted or kept twice is seen.
SpeciesCode species_of(int n);
int size_of(int n);  // sizes every kept species can have

// The settings of save number n: every option follows from n, so a file holding parts of two
// saves is seen.
void settings_of(int n, GameGlobals& g);

std::string spot_name(int n);

// One write the writer reported done.
struct Report {
    // 'r' ready to write, 'c' a catch kept, 's' the settings saved, 'd' a spot's depth stored, 't' all
    // rounds done
    char what;
    int n;         // the catch's number, the save's, the spot's; for 't' the microseconds since 'r'
    double depth;  // the depth of spot n
};

// How a writer's run ends by itself.
enum WriterExit { writer_done = 0, report_failed = 4, message_shown = 5 };

// Keeps catches n = first, first + 1, …, saving the settings after each and storing a new spot's
// depth after every third, for `rounds` rounds (for ever when negative), handing each write done to
// `report` (false when it could not be reported).
WriterExit write_in_a_loop(const std::string& folder, int first, int rounds,
                           const std::function<bool(const Report&)>& report);

// What the test knows was written: what the writers reported.
struct Reported {
    std::set<int> catches;
    int last_save = -1;
    std::map<std::string, double> depths;

    int rounds_us = 0;  // how long a writer left alone took for its rounds

    void take(const Report& r) {
        if (r.what == 't') rounds_us = r.n;
        if (r.what == 'c') catches.insert(r.n);
        if (r.what == 's') last_save = r.n;
        if (r.what == 'd') depths[spot_name(r.n)] = r.depth;
    }
};

}  // namespace kelvara::testing
