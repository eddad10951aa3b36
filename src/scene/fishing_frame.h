#pragma once

// The fishing frame as the player sees it, drawn from the game after its tick: the fishing spot and
// its tint, the scenery fish, the rig, rod and line, the reel and hand, the fish on the line, the
// splashes and the status display, in that order, each over the last. Drawing only reads the game.

#include "game/fishing_game.h"
#include "platform/painter.h"

namespace kelvara {

// The whole frame, onto a cleared back buffer.
void draw_fishing_frame(Painter& painter, const FishingGame& game);

// Its layers, bottom to top.
void draw_time_of_day(Painter& painter, const FishingGame& game);
void draw_leaping_fish(Painter& painter, const FishingGame& game);
void draw_school(Painter& painter, const FishingGame& game);
void draw_rod_and_line(Painter& painter, const FishingGame& game);  // with the rig and any junk splash
void draw_reel_and_hand(Painter& painter, const FishingGame& game);
void draw_lifted_fish(Painter& painter, const FishingGame& game);
void draw_splash(Painter& painter, const FishingGame& game);
void draw_status(Painter& painter, const FishingGame& game);

// A splash wave, placed by the same point on the line's lower end as every splash picture.
void draw_wave(Painter& painter, const FishingGame& game, const FrameShown::Wave& wave);

}  // namespace kelvara
