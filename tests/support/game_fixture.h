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
    FishingGame game{g};

    // What start-up asked of the painter (the head halves it cut for the leaps); the log starts
    // empty after it.
    std::vector<DrawCall> start_up_calls;

    void SetUp() override {
        game.load(kit);
        start_up_calls = kit.calls();
        kit.clear_log();
    }
};

}  // namespace kelvara::testing
