#pragma once

// How the rod bends under a dead weight or against a snag: the bend a rod angle calls for, and the
// ways the picture moves toward it or relaxes. The higher the rod is held against the load, the
// harder it bends. The moves that take their time count frames in bend_step (0, 1, 2) and move the
// picture on the third.

#include "game/fishing_game.h"

namespace kelvara {

// The picture the load bends the rod to at this angle: 3 at the rod's lowest, one more for every
// half unit above it, 15 from −1 up.
RodPicture bend_target(double rod_angle);

// Toward the target one picture every third frame; a rod bent past the target straightens to it
// at once.
RodPicture step_toward(RodPicture c, RodPicture target, int& bend_step);
// Back to the top of the next lower group of three (4–6 to 3, 13–15 to 12), at once.
RodPicture relax_one_group(RodPicture c);
// The same, every third frame.
RodPicture relax_slowly(RodPicture c, int& bend_step);
// A lowered rod sheds its load: 6–10 to 5, 11–15 to 10, anything less straight.
RodPicture drop(RodPicture c);
// A raised rod takes the load: up to the next group's top, but never past the target.
RodPicture jump_up(RodPicture c, RodPicture target);

}  // namespace kelvara
