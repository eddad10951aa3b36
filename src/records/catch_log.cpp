#include "records/catch_log.h"

namespace kelvara {

void write_catch_record(Kit&, const GameGlobals&) {}

}  // namespace kelvara
