#pragma once

// The angler's journal "journal.txt", beside the catch log: every catch the player ever kept, and every
// shell and piece of junk brought up, with when, where and on what. The cooler (data.kvr) is what
// lies in the box now and is emptied by the player; the journal only grows, and is cleared only by
// its own command.
//
// The file is text, one record a line, appended whole (one write, synced, as the catch log's
// records are). A record is tab-separated fields, the first the record's version:
//
//   version  when                 spot     time    bait   hook   sinker depth  fight  catch  size  check
//   1        2027-01-05 13:04:22  sea.jpg  200001  10004  20003  30005  3.25   12.40  50004  45    ef8d52d9
//
//   when    the desktop's local date and time the catch was kept
//   spot    the fishing spot's file name in background/ (a tab, line break or backslash in it written
//           as \t, \n, \r or \\)
//   time    the fishing time in force: 200001 day, 200002 dusk, 200003 night, 200004 night with the lamp
//   bait, hook, sinker  their codes, −1 for none
//   depth   metres below the surface where it bit (two decimals)
//   fight   seconds from the hook set (or the junk caught) to the landing (two decimals)
//   catch   the species' or the junk's code
//   size    cm
//   check   CRC-32 of everything before its tab, 8 lowercase hex digits: always the last field
//
// An empty field is not known: a catch the cooler held before the journal existed knows only its
// catch and size. A later Kelvara adds fields at the end of a line, with a higher version, and keeps
// the meaning of these; this one reads the fields it knows of any version and passes over the rest.
// A line that does not pass its check or does not read (torn by a crash, edited, garbage) is skipped
// and counted, never read as a catch it is not.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/codes.h"
#include "game/globals.h"
#include "platform/file.h"
#include "platform/kit.h"
#include "platform/local_time.h"

namespace kelvara {

constexpr int journal_version = 1;

// One catch as the journal keeps it.
struct JournalEntry {
    std::optional<LocalDateTime> when;
    std::optional<std::string> spot;
    std::optional<TimeOfDayMode> time;  // time_day, time_dusk, time_night or time_night_lamp
    std::optional<BaitCode> bait;       // none (−1) when nothing was on the hook
    std::optional<HookCode> hook;
    std::optional<SinkerCode> sinker;
    std::optional<double> depth_m;
    std::optional<double> fight_s;
    SpeciesCode catch_code = none;
    int size_cm = 0;

    bool operator==(const JournalEntry&) const = default;
};

std::string journal_file(const GameFolders& folders);

// --- the record format ---

// One record, as a line with its line break.
std::string format_journal_record(const JournalEntry& entry);
// One line (without its line break; a CR before it is ignored); nothing when it is no record.
std::optional<JournalEntry> parse_journal_record(std::string_view line);

// The fishing time a catch bit in, from the time in force in the fishing frame (0 by day).
TimeOfDayMode fishing_time_of(int effective_time);

// --- keeping a catch ---

// The journal's entry for the catch on the catch screen, kept at `now`.
JournalEntry journal_entry_of_catch(const GameGlobals& g, const LocalDateTime& now);

// Appends one record whole or not at all; a record cut short at the end of the file (a crash in the
// middle of a write) is cut away first, as it was never reported kept, and a whole one lacking only
// its line break is given it. False when it could not be written (the caller tells the player).
bool append_journal_entry(Kit& kit, const JournalEntry& entry);

// Keeps the catch on the catch screen: its record in the journal (junk too), then in the cooler
// (which never keeps junk). The main loop and the menu commands call this whenever the catch screen
// is left with its catch kept.
void record_catch(Kit& kit, const GameGlobals& g);

// Start-up: a cooler kept before the journal existed has its catches entered in a new journal, with
// only their species and size known, so the book counts them. Nothing is done once a journal exists.
void start_journal(Kit& kit);

// Asks the player, then empties the journal. The cooler is left as it is.
void clear_journal(Kit& kit);

// --- reading back ---

// The journal read from its start, or from where an earlier reading stopped, one record at a time.
class JournalReader {
public:
    // The largest journal read: a player keeping a catch a minute for ten years stays far below it.
    static constexpr FileOffset max_bytes = FileOffset{512} << 20;
    // Longer lines are no record.
    static constexpr std::size_t max_line_bytes = 4096;

    enum class Opened { file, missing, too_large, unreadable };
    // Opens the journal to read from `offset` on; `offset` is a line's start the reader gave before.
    Opened open(const std::string& path, FileOffset offset = 0);
    // The next record; false at the end. Lines that are no record are passed over and counted; a last
    // line with no line break yet is left for the next reading (a write under way, or one a crash
    // tore, which the next append cuts away).
    bool next(JournalEntry& entry);

    int skipped() const { return skipped_; }
    // Just after the last whole line read: where a later reading goes on.
    FileOffset offset() const { return long_line_start_.value_or(buffer_start_ + begin_); }
    FileOffset file_size() const { return file_size_; }

private:
    bool next_line(std::string_view& line);

    File file_;
    std::string buffer_;          // the file's bytes from buffer_start_ on
    FileOffset buffer_start_ = 0;
    std::size_t begin_ = 0;       // the next line's start in buffer_
    std::optional<FileOffset> long_line_start_;  // a line too long to be a record, being passed over
    FileOffset file_size_ = 0;
    bool at_end_ = false;
    int skipped_ = 0;
};

// --- what the journal says to the player ---

// The message for a journal that could not be read whole: lines passed over, or the file too large or
// unreadable (in Japanese: shown through translated()). Empty when there is nothing to say.
std::string journal_reading_message(JournalReader::Opened opened, int skipped);

// --- export ---

// The journal as a CSV file a spreadsheet opens as it is: UTF-8 with its byte-order mark, a header
// row, one catch a line, lines ended by CR LF, names in the player's language. A spot name that a
// spreadsheet would take for a formula is written with a quote in front.
class JournalCsv {
public:
    JournalCsv();
    void add(const JournalEntry& entry);
    const std::string& text() const { return text_; }
    int rows() const { return rows_; }

private:
    std::string text_;
    int rows_ = 0;
};

// Writes the journal as CSV where the player keeps documents (a page offers it as a download), and
// tells the player where it went. The menu command "釣り日誌を書き出す" runs this.
void export_journal(Kit& kit);

}  // namespace kelvara
