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
#include "records/journal.h"

namespace kelvara::testing {

// Catch number n (from 1), kept as the journal's record n: every record says which catch it is, so a
// record lost, shifted or kept twice is seen. Some are junk, which the journal keeps and the cooler
// does not; the cooler's records are the others, in the same order.
SpeciesCode species_of(int n);
int size_of(int n);  // sizes every kept species can have
// The catch screen holding catch n: its species and size, and a story whose fight lasted n seconds,
// so that its journal record names it.
void catch_of(int n, GameGlobals& g);
// Catch n as its journal record reads back, all but when it was kept.
JournalEntry journal_entry_of(int n);
// The catch a journal record names; 0 when it names none.
int catch_number_of(const JournalEntry& entry);

// The settings of save number n: every option follows from n, so a file holding parts of two
// saves is seen.
void settings_of(int n, GameGlobals& g);

std::string spot_name(int n);

// One write the writer reported done.
struct Report {
    // 'r' ready to write, 'c' a catch kept (record_catch returned: in the journal and, unless junk, in
    // the cooler), 's' the settings saved, 'd' a spot's depth stored, 't' all rounds done
    char what;
    int n;         // the catch's number, the save's, the spot's; for 't' the microseconds since 'r'
    double depth;  // the depth of spot n
};

// How a writer's run ends by itself.
enum WriterExit { writer_done = 0, report_failed = 4, message_shown = 5 };

// Keeps catches n = first, first + 1, … as the catch screen does (record_catch), saving the settings
// after each and storing a new spot's depth after every third, for `rounds` rounds (for ever when
// negative), handing each write done to `report` (false when it could not be reported).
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
