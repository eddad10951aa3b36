#pragma once

// The journal and the cooler as the soak expects them from what it saw the player do, checked after
// every pass, every menu command and every start and end of the program: after every catch kept, the
// journal's last record is that catch as it was landed (species, size, spot, fishing time, tackle,
// depth, fight); the cooler's records are exactly the journal's records but the junk since the
// cooler was last emptied, in order; nothing else changes either file (emptying the cooler leaves the
// journal as it was); and the journal reads with no line skipped and nothing half written.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/codes.h"
#include "game/globals.h"
#include "platform/game_folders.h"
#include "records/journal.h"

namespace kelvara::soak {

class RecordsWatch {
  public:
    // A program started on the folders: nothing changed since it last ended, and no catch is shown.
    std::string session_started(const GameFolders& folders, const GameGlobals& g);
    // What the files must hold after a pass or a menu command. `keeps_catch_shown`: it was "閉じる",
    // or the end by Escape, either of which keeps the catch the catch screen shows.
    std::string check(const GameGlobals& g, bool keeps_catch_shown);
    // "閉じる" has ended the program: what it kept was checked, and nothing more is kept.
    void program_closing() { closing_ = true; }
    // The player said yes to emptying the cooler.
    void cooler_emptied();
    // The program has ended, having kept the catch shown or not (`keeps_catch_shown`, as for check).
    std::string session_ended(const GameGlobals& g, bool keeps_catch_shown);

    int journal_records() const { return static_cast<int>(journal_.size()); }
    int junk_records() const {
        return static_cast<int>(std::count_if(journal_.begin(), journal_.end(),
                                              [](const JournalEntry& e) { return is_junk(e.catch_code); }));
    }
    int coolers_emptied() const { return coolers_emptied_; }

  private:
    // The whole journal read again from its start: every record as it was when it was added.
    std::string check_whole_journal() const;
    std::string check_cooler();

    std::string journal_file_, cooler_file_;
    std::vector<JournalEntry> journal_;  // every record, in order
    std::uintmax_t journal_bytes_ = 0;   // the journal's size after its last record
    // The species and size of each catch the cooler holds, in order.
    std::vector<std::pair<SpeciesCode, int>> cooler_;
    std::uintmax_t cooler_bytes_ = 0;
    bool cooler_emptied_ = false;  // since the last check
    int coolers_emptied_ = 0;
    std::optional<JournalEntry> shown_;  // the catch on the catch screen, as the journal must keep it
    bool closing_ = false;
};

}  // namespace kelvara::soak
