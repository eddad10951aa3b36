#pragma once

// What the browser's page adds to the game, having no folders the player sees: the cooler carried
// out as a file in the catch log's own format and carried back in (so it moves between the desktops
// and the browser), and fishing spots added from the player's pictures.

#include "platform/web/web_kit.h"

namespace kelvara {

// Adds "クーラーを書き出す" and "クーラーを読み込む" to the cooler's menu and "釣り場を追加…" to the spot
// dialog. Called before the program starts.
void add_page_transfers(WebKit& kit);

}  // namespace kelvara
