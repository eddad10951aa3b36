#pragma once

// The catch log "data.kvr" (beside the game, or in the player's data folder when the game's folder
// cannot be written): the cooler, kept across runs. A plain text file of
// six-line records (species, size, and where the catch lies in the cooler), appended one per kept
// catch and read back whole whenever the cooler is shown. Nothing of it is held in memory between
// frames.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/codes.h"
#include "game/globals.h"
#include "platform/file.h"
#include "platform/kit.h"

namespace kelvara {

// The area inside the cooler picture where catches lie, and its place on the screen.
constexpr int cooler_box_width = 560;
constexpr int cooler_box_height = 243;
constexpr int cooler_box_x = 120;
constexpr int cooler_box_y = 60;

// A quarter turn and three quarter turns, as the log has always stored them (single precision).
constexpr double quarter_turn = 1.5707963705062866;
constexpr double three_quarter_turn = 4.71238911151886;

struct CoolerPlace {
    int box_x = 0;
    int box_y = 0;
    double angle = 0.0;
    int mirrored = 0;
};

// One six-line record of the log.
struct CatchRecord {
    SpeciesCode species = 0;
    int size_cm = 0;
    int box_x = 0;  // the picture's top-left corner inside the box
    int box_y = 0;
    double angle = 0.0;  // radians, clockwise, about that corner
    int mirrored = 0;

    bool operator==(const CatchRecord&) const = default;
};

std::string catch_log_file(Kit& kit);

// --- keeping and emptying ---

// Appends one record for hooked_species and catch_size; junk is never recorded. The record goes out
// whole or not at all. On failure the player is told, and the game goes on: false then.
bool write_catch_record(Kit& kit, const GameGlobals& g);

// The six lines of one record, exactly as the log holds them.
std::string format_catch_record(SpeciesCode species, int size_cm, const CoolerPlace& place);

// Where a new catch lies in the cooler, drawn at random once, when it is recorded.
CoolerPlace place_in_cooler(Kit& kit, SpeciesCode species, int size_cm);

// Whether a catch w wide and len long, anchored at (x, y) and turned by angle, lies inside the box.
bool fits_in_cooler(int w, int len, int x, int y, double angle);

// Asks the player, then empties the log. The menu command "クーラーを空にする" runs this.
void clear_catch_log(Kit& kit);

// --- reading back ---

// The log read from its start, one whole record at a time. Lines end with LF; anything after a
// line's leading number (a CR of a log written on Windows, stray text) is ignored, a line holding no
// number reads as 0, and a record cut short at the end of the file is no record.
class CatchLogReader {
  public:
    // Opens the log, creating it empty when it is missing. False when it can be neither read nor
    // created; the player has then been told.
    bool open(Kit& kit);
    // The next whole record; false at the end.
    bool next(CatchRecord& record);

  private:
    bool next_line();

    File file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;  // unread bytes of buffer_
    std::string_view line_;            // the line just read (its first bytes, which hold its number)
    std::string long_line_;            // where a line longer than the buffer holds is gathered
};

// --- a catch log brought from elsewhere ---

// What is wrong with the bytes of a catch log brought in from another machine, checked before they
// take the cooler's place: stricter than reading, which makes the most of whatever a log holds, as a
// file that is no catch log (a picture, a note) would otherwise read as catches of nothing.
enum class CatchLogProblem {
    nothing,
    too_large,        // larger than any cooler a player fills
    not_a_catch_log,  // a line that is not one number of its field, or a value no catch can have
    cut_short,        // the last record is not whole
};
constexpr std::size_t max_brought_catch_log_bytes = 8u << 20;
CatchLogProblem check_catch_log(std::string_view bytes);
// What the player is told of a problem (in Japanese: shown through translated()).
std::string_view catch_log_problem_text(CatchLogProblem problem);

// The count lines of the cooler view in their order: one per species, kasago and kasagotokudai sharing one.
constexpr int counter_count = 20;
// The counter a species code adds to; −1 for a code outside species_first..species_last.
int counter_of(SpeciesCode species);
// The species whose count line a counter prints.
SpeciesCode counter_species(int counter);

// What the cooler view keeps for one frame while it reads the log: a count per count line and the
// biggest catch (the first one written wins a tie).
struct CoolerTally {
    std::array<int, counter_count> counts{};
    int biggest_size = 0;
    SpeciesCode biggest_species = 0;

    void count(const CatchRecord& record);
    int total() const;
};

}  // namespace kelvara
