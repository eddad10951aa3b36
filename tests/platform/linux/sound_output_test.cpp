// The sound output through SDL's audio: with SDL's dummy driver (a device with no sound card, whose
// thread asks for the mix as a real one does) it opens and mixes while the game plays sounds; with no
// driver it settles silent; closed at once, while it is still opening, it ends cleanly. Run under
// ThreadSanitizer too, with the game's thread, the opener and SDL's audio thread all at work.

#include "platform/linux/sound_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/mixer.h"
#include "support/settled_output.h"

namespace kelvara {
namespace {

using namespace std::chrono_literals;
using State = SoundOutput::State;

using testing::settled;

// The driver SDL starts, whatever the machine's environment says.
void use_driver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }

TEST(SoundOutput, OpensOnTheDummyDriverAndMixesWhileTheGamePlays) {
    use_driver("dummy");
    Mixer mixer;
    const int clip = mixer.add_clip(std::vector<float>(2000, 0.25f));
    SoundOutput output(mixer);
    // The game goes on playing sounds while the device opens and its thread mixes them.
    for (int tick = 0; tick < 200; ++tick) {
        mixer.play(clip, 0.5f);
        mixer.loop(tick % Mixer::loop_channels, clip, static_cast<float>(tick % 5) / 4);
        if (tick % 50 == 0) mixer.stop_all();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(settled(output), State::playing);
}

TEST(SoundOutput, WithNoDriverItSettlesSilent) {
    use_driver("no-such-driver");
    Mixer mixer;
    SoundOutput output(mixer);
    EXPECT_EQ(settled(output), State::silent);
}

TEST(SoundOutput, ClosedWhileOpeningItEndsCleanly) {
    use_driver("dummy");
    Mixer mixer;
    for (int i = 0; i < 5; ++i) {
        SoundOutput output(mixer);
    }
    // And a later one opens as the first did.
    SoundOutput output(mixer);
    EXPECT_EQ(settled(output), State::playing);
}

}  // namespace
}  // namespace kelvara
