#pragma once

// The catch log "data.kvr" beside the executable: the cooler, kept across runs. A plain text file of
// six-line records (species, size, and where the catch lies in the cooler), appended one per kept
// catch and read back whole whenever the cooler is shown.

#include <string>

#include "game/codes.h"
#include "game/globals.h"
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

std::string catch_log_file(Kit& kit);

// Appends one record for hooked_species and catch_size; junk is never recorded. The record goes out
// whole or not at all. On failure the player is told, and the game goes on.
void write_catch_record(Kit& kit, const GameGlobals& g);

// Where a new catch lies in the cooler, drawn at random once, when it is recorded.
CoolerPlace place_in_cooler(Kit& kit, SpeciesCode species, int size_cm);

// Whether a catch w wide and len long, anchored at (x, y) and turned by angle, lies inside the box.
bool fits_in_cooler(int w, int len, int x, int y, double angle);

}  // namespace kelvara
