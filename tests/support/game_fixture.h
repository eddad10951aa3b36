#pragma once

// A fresh game on the recording kit, its pictures loaded, for the logic tests.

#include <gtest/gtest.h>

#include "game/fishing_game.h"
#include "support/recording_kit.h"

namespace kelvara::testing {

class GameTest : public ::testing::Test {
protected:
    RecordingKit kit;
    GameGlobals g;
    FishingGame game{kit, g};

    void SetUp() override { game.load(); }
};

}  // namespace kelvara::testing
