#pragma once

// The catch log "data.kvr" beside the executable: the cooler, kept across runs.

#include "game/globals.h"
#include "platform/kit.h"

namespace kelvara {

// Appends one record for the catch on the catch screen (junk is never recorded).
void write_catch_record(Kit& kit, const GameGlobals& g);

}  // namespace kelvara
