// What the player hears, and on which frame: the nibbles of each bite pattern, the reel's clicks by
// how it turns, the line's strain by the rod's bend, each event of the fight and the scenery, the
// harbour by the fishing time, the full screens and the "効果音" option.

#include "scene/sound_cues.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/program.h"
#include "app/resources.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::SoundCall;
using testing::TempFolder;

// Listens to the game through a recording kit that logs each started sound with its tick and
// volume and keeps the volume of each looping channel. Most tests run the whole program pass by
// pass and set game state directly to bring about a bite, a fight or a screen. The event table
// instead calls the cue hooks around a change made by hand. Loops are looked up by number, hence
// the casts.
constexpr int day_channel = static_cast<int>(LoopChannel::harbour_day);
constexpr int night_channel = static_cast<int>(LoopChannel::harbour_night);
constexpr int strain_channel = static_cast<int>(LoopChannel::strain);

// The whole program on the recording kit, played pass by pass.
class Sounds : public ::testing::Test {
protected:
    TempFolder folder;  // the catch log is written and read here
    RecordingKit kit{folder.path()};
    // Built from the kit above it, which itself needs the folder, so the three must stay in this
    // order.
    Program program{kit};
    GameGlobals& g = program.globals;
    FishingGame& game = program.game;

    void SetUp() override { ASSERT_EQ(program.start(), 0); }

    void pass(int times = 1) {
        for (int i = 0; i < times; ++i) {
            // Messages are pumped before the pass, so menu choices take effect in it. A tick read
            // before a pass is the one its sounds carry; read afterwards it is one higher.
            ASSERT_EQ(kit.pump_messages(), 0);
            program.run_pass();
        }
    }
    // The ticks at which a sound was started, counted from `from`.
    std::vector<long> ticks_of(std::string_view name, long from) const {
        // Subtracting the start makes 0 mean the very pass before which `from` was read.
        std::vector<long> ticks;
        for (const SoundCall& s : kit.sounds_named(name)) ticks.push_back(s.tick - from);
        return ticks;
    }
    // The rig hanging baited in the water, deep enough to fish.
    void baited_in_the_water() {
        g.bait = 10001;
        // Setting the line alone does not move the rig: a pass has to run before the sinker's
        // depth follows.
        game.line_out = 12;
        pass();
        ASSERT_GE(game.sinker_depth, 1.0);
        // Drops whatever the rig made heard on its way in, so the tests start from an empty log.
        kit.clear_sounds();
    }
};

TEST_F(Sounds, EachNibbleTicksAsFarAsItDrawsTheTip) {
    struct Nibble {
        // Ticks are counted from the first pass of the bite, and `picture` is the rod picture that
        // the nibble brings.
        long tick;
        RodPicture picture;
    };
    struct Case {
        int pattern;
        std::vector<Nibble> nibbles;  // from the sequence's first frame
    };
    // Patterns 5 and 6 open with these same eight taps and differ in what follows.
    const std::vector<Nibble> taps = {{0, 1}, {66, 1}, {72, 1}, {165, 1}, {171, 2}, {174, 3}, {177, 4}, {180, 5}};
    auto then = [&](std::vector<Nibble> more) {
        std::vector<Nibble> all = taps;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // In pattern 6 the pull ends at tick 195 with picture 10, and the next one sounds at 219 with
    // picture 7. The fall between them has no entry, so a sound there would upset the count.
    const Case cases[] = {
        {1, {{0, 1}}},
        {2, {{0, 1}, {6, 2}}},
        {3, {{0, 1}, {6, 2}, {9, 3}, {12, 4}, {15, 5}}},
        // Repeated taps, as many as the repeat limit allows (2 here: three taps).
        {4, {{0, 1}, {10, 1}, {20, 1}}},
        {5, then({{183, 6}, {186, 7}})},
        // The tip springs back between pulls: only the pulls tick.
        {6, then({{183, 6}, {186, 7}, {189, 8}, {192, 9}, {195, 10}, {219, 7}, {222, 8}, {231, 7}, {234, 8},
                  {237, 9}, {240, 10}, {243, 11}, {246, 12}, {282, 9}, {285, 10}})},
    };
    for (const Case& c : cases) {
        RecordingKit k;
        Program p(k);
        ASSERT_EQ(p.start(), 0);
        p.globals.batelost_flag = 0;  // no theft at the end: the sequence just runs out
        p.globals.bait = 10001;
        p.game.line_out = 12;
        // The bite is forced on with no wait left, so its first nibble falls in the first pass, at
        // tick 0.
        p.game.bite_running = 1;
        p.game.bite_pattern = c.pattern;
        p.game.bite_wait = 0;
        p.game.bite_tail = 1;
        p.game.repeat_limit = 2;
        const long first = k.tick();
        // 400 passes reach well beyond the last listed nibble, at tick 285. A hooked fish would
        // end the sequence early.
        for (int i = 0; i < 400 && p.game.hooked == 0; ++i) {
            ASSERT_EQ(k.pump_messages(), 0);
            p.run_pass();
        }
        std::vector<Nibble> heard;
        for (const SoundCall& s : k.sounds_named("nibble")) {
            // The log holds volumes, not pictures, so the picture is found by trying each one's
            // volume. The lowest match wins, so the listed pictures must all differ in volume.
            // With no match the result is `rod_pictures`, which fails the comparison.
            RodPicture picture = 0;
            while (picture < rod_pictures && nibble_volume(picture) != s.volume) ++picture;
            heard.push_back({s.tick - first, picture});
        }
        // Fatal on a mismatch, because the loop below indexes both lists together.
        ASSERT_EQ(heard.size(), c.nibbles.size()) << "pattern " << c.pattern;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].tick, c.nibbles[i].tick) << "pattern " << c.pattern << " nibble " << i;
            EXPECT_EQ(heard[i].picture, c.nibbles[i].picture) << "pattern " << c.pattern << " nibble " << i;
        }
    }
}

TEST_F(Sounds, ADeeperDrawnTipAndAHarderBentRodAreLouder) {
    // Ends early enough for p + 1 to be a valid picture. Nibbles may level off between neighbours,
    // but the strain has to grow at each step.
    for (RodPicture p = 1; p < rod_pictures - 1; ++p) {
        EXPECT_LE(nibble_volume(p), nibble_volume(p + 1)) << p;
        EXPECT_LT(strain_volume(p), strain_volume(p + 1)) << p;
    }
    // The loop would accept a flat nibble curve; this asks for a real rise.
    EXPECT_LT(nibble_volume(1), nibble_volume(5));
    EXPECT_EQ(strain_volume(0), 0.0);
    EXPECT_GT(nibble_volume(1), 0.0);
    EXPECT_LE(nibble_volume(12), 1.0);
    EXPECT_LE(strain_volume(15), 1.0);
}

TEST_F(Sounds, TheHookSetIsHeardInTheFrameTheWheelSetsIt) {
    baited_in_the_water();
    game.bite_running = 1;
    game.bite_pattern = 1;
    game.bite_wait = 0;
    game.bite_tail = 5;
    g.hit_probability = 2;
    pass();  // the nibble opens the strike window
    ASSERT_EQ(game.strike_window, 1);
    // Read after the nibble's pass and before the strike's, so the sound is due at distance 0, not
    // one frame later.
    const long strike = kit.tick();
    kit.turn_wheel(1);
    pass();
    ASSERT_EQ(game.hooked, 1) << "the strike must set the hook for this test";
    EXPECT_EQ(ticks_of("hook_set", strike), std::vector<long>{0});
}

TEST_F(Sounds, TheReelClicksAtTheRateItsCellsTurn) {
    struct Case {
        int buttons;
        SinkerCode sinker;
        const char* sound;
        int quarter;  // ticks per quarter turn
    };
    // The left button lets line out, and the sinker sets the pace: a quarter turn takes 6 ticks
    // with 30005, 18 with 30001 and 24 with none. Right and middle wind in, fast and slow.
    const Case cases[] = {
        {button::left, 30005, "reel_out", 6},
        {button::left, 30001, "reel_out", 18},
        {button::left, none, "reel_out", 24},
        {button::right, 30005, "reel_fast", 3},
        {button::middle, 30005, "reel_slow", 6},
    };
    for (const Case& c : cases) {
        RecordingKit k;
        Program p(k);
        ASSERT_EQ(p.start(), 0);
        p.globals.sinker = c.sinker;
        p.game.line_out = 10;  // line out to wind in; the rig well above the bottom
        k.set_buttons(c.buttons);
        const long first = k.tick();
        // Long enough for the slowest case: with a quarter of 24 the clicks fall at 24, 48, 72 and
        // 96, the four required below.
        for (int i = 0; i < 120; ++i) {
            ASSERT_EQ(k.pump_messages(), 0);
            p.run_pass();
        }
        std::vector<long> ticks;
        for (const SoundCall& s : k.sounds()) {
            // Finding the prefix at position 0 means that the name starts with it. Other sounds
            // are skipped, but a reel sound of the wrong kind is kept and fails.
            if (s.name.rfind("reel_", 0) != 0) continue;
            EXPECT_EQ(s.name, c.sound) << c.buttons << " " << c.sinker;
            ticks.push_back(s.tick - first);
        }
        // Four clicks a turn: three a quarter apart, the fourth one tick later as the turn closes.
        ASSERT_GE(ticks.size(), 4u) << c.sound;
        EXPECT_EQ(ticks[0], c.quarter) << c.sound;
        // i counts from 0, so the longer gap stands before clicks 4, 8 and so on. With a quarter
        // of 6 the ticks run 6, 12, 18, 24, 31, 37: a turn takes 25.
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_EQ(ticks[i] - ticks[i - 1], i % 4 == 0 ? c.quarter + 1 : c.quarter) << c.sound << " click " << i;
    }
}

TEST_F(Sounds, AStillReelIsSilentAndTheRigIsHeardTouchingTheWater) {
    pass(30);
    for (const SoundCall& s : kit.sounds()) EXPECT_NE(s.name.rfind("reel_", 0), 0u) << s.name;
    // A negative depth means that the rig still hangs above the water; the test needs to see it
    // cross 0.
    ASSERT_LT(game.sinker_depth, 0);
    kit.set_buttons(button::left);
    long entered = -1;
    for (int i = 0; i < 600 && entered < 0; ++i) {
        pass();
        // The tick has already moved on when the pass returns, so the frame that crossed the
        // surface is one earlier.
        if (game.sinker_depth >= 0) entered = kit.tick() - 1;
    }
    ASSERT_GE(entered, 0);
    const auto plops = kit.sounds_named("rig_in_water");
    ASSERT_EQ(plops.size(), 1u);
    EXPECT_EQ(plops[0].tick, entered);
    // The button is still held, so line may go on running out under water without a second sound.
    pass(60);
    EXPECT_EQ(kit.sounds_named("rig_in_water").size(), 1u) << "heard once, when it touches the water";
}

TEST_F(Sounds, TheLineStrainsWithTheRodsBendWhileAFishPulls) {
    baited_in_the_water();
    // The channel must be at zero before the fish takes hold, or the later volumes would prove
    // nothing.
    EXPECT_EQ(kit.loop_volume(strain_channel), 0.0);
    game.hooked = 1;
    game.fish_class = 8;  // hard pulls all fight long
    game.fight_move = 1;
    game.fight_state = 1;
    g.hooked_species = 50001;
    g.catch_size = 30;
    std::vector<double> heard;
    for (int i = 0; i < 240 && game.hooked == 1; ++i) {
        pass();
        EXPECT_EQ(kit.loop_name(strain_channel), "strain");
        // Compared after each pass with the picture that this same pass left, so a strain lagging
        // one frame behind the rod would fail.
        EXPECT_DOUBLE_EQ(kit.loop_volume(strain_channel), strain_volume(game.rod_picture)) << "frame " << i;
        heard.push_back(kit.loop_volume(strain_channel));
    }
    // The two searches below read through their results, which needs at least one entry.
    ASSERT_FALSE(heard.empty());
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), *std::min_element(heard.begin(), heard.end()))
        << "the bend, and the strain with it, changes as the fish pulls";
}

// Each change the frame's steps make that a player hears, seen on its own.
TEST_F(Sounds, EachEventHasItsSound) {
    struct Case {
        const char* what;
        std::function<void(FishingGame&, GameGlobals&)> before, during;
        // Names in the order they start: a fish that comes off and breaks the leader gives
        // `fish_off` before `line_snap`.
        std::vector<std::string> heard;
    };
    // Leaves the fish at depth 0, right at the surface, so that −0.1 in the lifting case is the
    // first step out of the water.
    const auto hooked_fish = [](FishingGame& f, GameGlobals& gl) {
        f.hooked = 1;
        f.fight_state = 1;
        gl.hooked_species = 50001;
        f.sinker_depth = 0;
    };
    // The scenery counter is shared, so a step from 0 to 1 sounds during a leap and stays silent
    // for a school. Bait that goes while `spot_changed` falls from 1 to 0 is no theft.
    const Case cases[] = {
        {"a splash starts at the surface", hooked_fish, [](FishingGame& f, GameGlobals&) { f.splash_tick = 1; },
         {"splash"}},
        {"the splash's second burst", [](FishingGame& f, GameGlobals& gl) { f.hooked = 1, gl.hooked_species = 50001, f.splash_tick = 72; },
         [](FishingGame& f, GameGlobals&) { f.splash_tick = 73; }, {"splash"}},
        {"the fish lifted out", hooked_fish, [](FishingGame& f, GameGlobals&) { f.sinker_depth = -0.1; }, {"lift"}},
        {"a fish landed", hooked_fish, [](FishingGame&, GameGlobals& gl) { gl.catch_screen_open = 1; }, {"landed"}},
        {"junk landed", [](FishingGame& f, GameGlobals& gl) { f.junk_hooked = 1, gl.hooked_species = 60002; },
         [](FishingGame&, GameGlobals& gl) { gl.catch_screen_open = 1; }, {"junk_landed"}},
        {"the fish came off", hooked_fish,
         [](FishingGame& f, GameGlobals& gl) { f.hooked = 0, f.unhooked_anim = 1, gl.bait = none; }, {"fish_off"}},
        {"the fish came off and broke the leader", hooked_fish,
         [](FishingGame& f, GameGlobals& gl) { f.hooked = 0, f.unhooked_anim = 1, gl.bait = none, gl.hook = none; },
         {"fish_off", "line_snap"}},
        {"a snag broken off", [](FishingGame& f, GameGlobals& gl) { f.snagged = 1, gl.bait = 10001; },
         [](FishingGame& f, GameGlobals& gl) { f.snagged = 0, gl.bait = none, gl.hook = none, gl.sinker = none; },
         {"line_snap"}},
        {"the bait stolen", [](FishingGame& f, GameGlobals& gl) { f.bite_running = 1, gl.bait = 10001; },
         [](FishingGame& f, GameGlobals& gl) { f.bite_running = 0, gl.bait = none; }, {"bait_stolen"}},
        {"a new spot takes the bait off: no loss", [](FishingGame&, GameGlobals& gl) { gl.bait = 10001, gl.spot_changed = 1; },
         [](FishingGame&, GameGlobals& gl) { gl.bait = none, gl.spot_changed = 0; }, {}},
        {"a leap breaks the surface", [](FishingGame& f, GameGlobals& gl) { gl.leap_active = 1, f.scenery_fish_tick = 0; },
         [](FishingGame& f, GameGlobals&) { f.scenery_fish_tick = 1; }, {"leap_splash"}},
        {"the leaping fish falls back", [](FishingGame& f, GameGlobals& gl) { gl.leap_active = 1, f.scenery_fish_tick = 36; },
         [](FishingGame& f, GameGlobals&) { f.scenery_fish_tick = 37; }, {"leap_splash"}},
        {"a school swims past silently", [](FishingGame& f, GameGlobals& gl) { gl.school_active = 1, f.scenery_fish_tick = 0; },
         [](FishingGame& f, GameGlobals&) { f.scenery_fish_tick = 1; }, {}},
        {"nothing changed", [](FishingGame&, GameGlobals&) {}, [](FishingGame&, GameGlobals&) {}, {}},
    };
    for (const Case& c : cases) {
        RecordingKit k;
        // The game works on these globals, so they are made before it and outlive it.
        GameGlobals gl;
        FishingGame f(gl);
        f.load(k);
        SoundCues cues(k);
        cues.load();
        // State set here is old by the time of the first hook; what `during` alters between the
        // hooks is what can be heard.
        c.before(f, gl);
        cues.before_fishing_frame(f);
        c.during(f, gl);
        cues.after_fishing_frame(f);
        std::vector<std::string> heard;
        for (const SoundCall& s : k.sounds()) heard.push_back(s.name);
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST_F(Sounds, TheHarbourFollowsTheFishingTime) {
    // The lamp is expected to give the same night level as plain night, with no day sounds.
    const std::tuple<TimeOfDayMode, double, double> cases[] = {
        {time_day, ambient_levels(0).day, 0.0},
        {time_dusk, ambient_levels(time_dusk).day, ambient_levels(time_dusk).night},
        {time_night, 0.0, ambient_levels(time_night).night},
        {time_night_lamp, 0.0, ambient_levels(time_night).night},
    };
    for (const auto& [mode, day, night] : cases) {
        // One pass must bring both loops to their new volumes, so a slow fade between times would
        // fail here.
        g.time_mode = mode;
        pass();
        EXPECT_EQ(kit.loop_name(day_channel), "harbour_day");
        EXPECT_EQ(kit.loop_name(night_channel), "harbour_night");
        EXPECT_DOUBLE_EQ(kit.loop_volume(day_channel), day) << mode;
        EXPECT_DOUBLE_EQ(kit.loop_volume(night_channel), night) << mode;
    }
    // Gulls by day, fewer at dusk, none at night; the waves always.
    EXPECT_GT(ambient_levels(0).day, ambient_levels(time_dusk).day);
    EXPECT_GT(ambient_levels(time_dusk).day, 0.0);
    EXPECT_GT(ambient_levels(time_night).night, 0.0);
}

TEST_F(Sounds, FullScreensAreSilentButForTheLandingAndTheLid) {
    pass();
    // Shows that the harbour really is sounding, so the silence checked later means something.
    ASSERT_GT(kit.loop_volume(day_channel), 0.0);
    // Landed: the catch screen holds the harbour still while it is shown.
    g.hooked_species = 50001;
    g.catch_size = 25;
    g.catch_screen_open = 1;
    // The catch screen was opened between passes, not during a fishing frame, so no landing sound
    // is due and the log has to stay empty.
    kit.clear_sounds();
    pass(30);
    EXPECT_TRUE(kit.sounds().empty());
    for (int channel = 0; channel < loop_channel_count; ++channel) EXPECT_EQ(kit.loop_volume(channel), 0.0);

    // Kept with left Shift: the cooler opens, its lid heard on the frame that first shows it.
    kit.set_key(key::left_shift, true);
    pass();
    kit.set_key(key::left_shift, false);
    ASSERT_EQ(g.cooler_view_open, 1);
    // The cooler is flagged open by now, but its first frame is the next pass, so this is the tick
    // at which the lid is due.
    const long opened = kit.tick();
    pass(30);
    // Thirty passes with the cooler open must give one lid sound, not one a frame.
    ASSERT_EQ(kit.sounds().size(), 1u);
    EXPECT_EQ(kit.sounds()[0].name, "cooler_lid");
    EXPECT_EQ(kit.sounds()[0].tick, opened);

    // Back to fishing: the harbour goes on.
    kit.set_key(key::space, true);
    pass();
    kit.set_key(key::space, false);
    // The pass before this one closes the cooler; the harbour is looked for after one more.
    pass();
    EXPECT_GT(kit.loop_volume(day_channel), 0.0);

    // Opened again from the menu: the lid again.
    kit.clear_sounds();
    kit.choose_menu(command::open_cooler);
    pass(3);
    ASSERT_EQ(kit.sounds().size(), 1u);
    EXPECT_EQ(kit.sounds()[0].name, "cooler_lid");
}

TEST_F(Sounds, SoundEffectsOffSilencesEverythingAtOnceAndOnBringsItBack) {
    // There must be line out to wind in, or the fast reel would have nothing to click for.
    game.line_out = 10;
    kit.set_buttons(button::right);
    pass(30);
    ASSERT_FALSE(kit.sounds_named("reel_fast").empty());

    // The right button stays held from here on, so the reel's silence comes from the option and
    // not from a resting reel.
    kit.choose_menu(command::sound_effects);
    pass();
    EXPECT_EQ(g.sound_flag, 0);
    EXPECT_FALSE(kit.menu_checked(command::sound_effects));
    EXPECT_EQ(kit.stops(), 1) << "what was still ringing stops at once";
    // Cleared after the pass that switches the option, so clicks from before it do not count.
    kit.clear_sounds();
    pass(30);
    EXPECT_TRUE(kit.sounds().empty());
    for (int channel = 0; channel < loop_channel_count; ++channel) EXPECT_EQ(kit.loop_volume(channel), 0.0);
    // The lid is silent too.
    kit.choose_menu(command::open_cooler);
    pass(2);
    EXPECT_TRUE(kit.sounds().empty());
    // The cooler has to be closed again, or the checks below would be made on a full screen, where
    // the harbour is still.
    kit.set_key(key::space, true);
    pass();
    kit.set_key(key::space, false);

    kit.choose_menu(command::sound_effects);
    // Winding may have taken the line in while the sound was off, so it is put out again for the
    // reel to click.
    game.line_out = 10;
    pass(30);
    EXPECT_EQ(g.sound_flag, 1);
    EXPECT_TRUE(kit.menu_checked(command::sound_effects));
    EXPECT_FALSE(kit.sounds_named("reel_fast").empty());
    // The loop has to come back as well as the single sounds, without a restart.
    EXPECT_GT(kit.loop_volume(day_channel), 0.0);
}

}  // namespace
}  // namespace kelvara
