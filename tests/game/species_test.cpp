// Which species a hooked fish is and how long: every table and size rule, the acceptance rules at
// their bounds, the redraws of a refused species, the hook's minimum, and a fish hooked where nothing
// in its table feeds.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "game/species_tables.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

using testing::ScriptedDraw;

// It is a key in the outcome maps beside real species codes, so it must never equal one; the
// species named in these tests start at 50001.
constexpr SpeciesCode refused = 0;  // a first draw the game threw away

// --- every table -------------------------------------------------------------------------------

struct Pair {
    int fish_class;
    BaitCode bait;
};

// Pairs classes 1 to 9 with each code from bait_first through bait_last, both ends included. This
// relies on the bait codes being consecutive, so a gap between them would make pairs for baits
// that do not exist.
std::vector<Pair> every_pair() {
    std::vector<Pair> pairs;
    for (int fish_class = 1; fish_class <= 9; ++fish_class)
        for (BaitCode bait = bait_first; bait <= bait_last; ++bait) pairs.push_back({fish_class, bait});
    return pairs;
}

class EveryTable : public ::testing::TestWithParam<Pair> {};

TEST_P(EveryTable, EachDrawFindsItsRowAndEverySpeciesItGivesHasASize) {
    const auto [fish_class, bait] = GetParam();
    // That each class serves each bait from one table, and that its rows hand out 0..99 in order, is
    // proven where the tables are compiled; what is left is the lookup the hook set draws through.
    const auto draws = species_draws(fish_class, bait);
    ASSERT_FALSE(draws.empty());
    // Both ends of a row's range belong to it, so the inner loop runs through row.last. The lookup
    // has to agree with the row for each draw, not only at the borders.
    for (const SpeciesDraw& row : draws)
        for (int r = row.first; r <= row.last; ++r)
            if (species_for_draw(draws, r) != row.species) {
                ADD_FAILURE() << "draw " << r << " gives " << species_for_draw(draws, r) << ", not "
                              << row.species;
                // Leaves only this row's draws: one wrong row reports a single failure instead of
                // one per draw, and the rows after it are still checked.
                break;
            }

    // Counts rows, not distinct species, which is enough because only zero matters: a table made
    // up of species that are never caught would leave the choice nothing to settle on.
    int caught = 0;
    for (const SpeciesDraw& row : draws) {
        // A species that is never caught is refused whenever it is drawn, so it needs no size rule
        // and may sit in a table without one.
        if (!ever_caught(row.species)) continue;
        ++caught;
        EXPECT_FALSE(size_rule(row.species, fish_class).empty()) << "no size for " << row.species;
    }
    EXPECT_GT(caught, 0) << "a hooked fish would have no name";
}

// The name generator turns a pair into a name such as class2_bait10002. GoogleTest accepts only
// letters, digits and underscores here and needs the names to be unique, which class and bait
// together ensure.
INSTANTIATE_TEST_SUITE_P(ClassAndBait, EveryTable, ::testing::ValuesIn(every_pair()),
                         [](const ::testing::TestParamInfo<Pair>& pair) {
                             return "class" + std::to_string(pair.param.fish_class) + "_bait" +
                                    std::to_string(pair.param.bait);
                         });

TEST(SizeRules, EachIsWholeFoundByItsDrawsAndBelongsToATable) {
    // That the rows of a rule hand out 0..99 in order, each range not empty, is proven where the rows
    // are compiled; a rule split in two, a length of nothing, and the lookup are not.
    const auto rows = all_size_rows();
    std::map<std::pair<SpeciesCode, int>, int> rules;
    // There is no increment in the header because the inner loop moves i over the whole run of
    // rows that share the head's species and class. The head matches itself, so each pass moves on
    // by at least one row.
    for (std::size_t i = 0; i < rows.size();) {
        const SizeRow& head = rows[i];
        const std::string name = std::to_string(head.species) + " class " + std::to_string(head.fish_class);
        // The map starts a new key at 0, so the first run of a rule gives 1. If rows of another
        // rule stood between two parts of the same rule, the second part would be a new head and
        // give 2.
        const int seen = ++rules[{head.species, head.fish_class}];
        EXPECT_EQ(seen, 1) << name << " is split";
        const auto rule = size_rule(head.species, head.fish_class);
        for (; i < rows.size() && rows[i].species == head.species && rows[i].fish_class == head.fish_class;
             ++i) {
            EXPECT_GT(rows[i].least, 0) << name;
            // The comparison is by address, so two rows with equal contents still count as
            // different. It works only while size_rule gives a view into the same rows that
            // all_size_rows lists; a copy would fail on the first draw.
            for (int r = rows[i].first; r <= rows[i].last; ++r)
                if (&size_row_for_draw(rule, r) != &rows[i]) {
                    ADD_FAILURE() << name << ": draw " << r << " finds another row than the one holding it";
                    break;
                }
        }

        // A size rule is of use only if some bait table of its own class can yield the species.
        // The same species in another class's table does not count.
        bool in_a_table = false;
        for (const BaitTable& table : species_tables_of_class(head.fish_class))
            for (const SpeciesDraw& row : table.draws) in_a_table |= row.species == head.species;
        EXPECT_TRUE(in_a_table) << name << " is never hooked";
    }
}

// --- acceptance --------------------------------------------------------------------------------

TEST(Acceptance, DepthTimeAndHookRulesAtTheirBounds) {
    // The water is measured from depth 1 down to 4.2, so a layer is 3.2 / 5 = 0.64. That puts
    // mid_top at 1.64, two_fifths at 2.92 and bottom_fifth at 3.56.
    constexpr double water = 4.2;
    const double layer = (water - 1) / 5;  // not a round number: the bounds must hold exactly
    const double bottom_fifth = 1 + 4 * layer, two_fifths = 1 + 3 * layer, mid_top = 1 + layer;
    // Gives the nearest smaller double, the tightest possible step over a bound. Depth grows
    // downwards, so a numerically smaller depth is nearer the surface: the cases named "just
    // above" use below(), and "just below" uses above().
    auto below = [](double d) { return std::nextafter(d, -1e9); };
    auto above = [](double d) { return std::nextafter(d, 1e9); };
    struct Case {
        const char* name;
        SpeciesCode species;
        double depth;
        int time;
        HookCode hook;
        bool taken;
    };
    // The bounds are inclusive on both sides: at exactly 3.56 both the kasago, which feeds from
    // there to the bottom, and the red sea bream, which feeds from 1.64 to there, are taken. Time
    // 0 is day.
    const Case cases[] = {
        {"kasago at the bottom fifth's top", 50002, bottom_fifth, 0, 20003, true},
        {"kasago just above it", 50002, below(bottom_fifth), 0, 20003, false},
        {"kasago on the bottom", 50002, water, 0, 20003, true},
        {"big kasago just above the fifth", 50003, below(bottom_fifth), 0, 20003, false},
        {"flathead at the fifth's top", 50009, bottom_fifth, 0, 20003, true},
        {"red sea bream at the fifth's top", 50006, bottom_fifth, 0, 20003, true},
        {"red sea bream just below it", 50006, above(bottom_fifth), 0, 20003, false},
        {"red sea bream at the mid-water top", 50006, mid_top, 0, 20003, true},
        {"red sea bream just above that", 50006, below(mid_top), 0, 20003, false},
        {"whiting at two fifths", 50014, two_fifths, 0, 20003, true},
        {"whiting just above", 50014, below(two_fifths), 0, 20003, false},
        {"wrasse at two fifths by day", 50017, two_fifths, 0, 20003, true},
        {"wrasse at dusk", 50017, water, time_dusk, 20003, false},
        {"wrasse above two fifths", 50017, below(two_fifths), 0, 20003, false},
        {"horse mackerel by day", 50007, 2.0, 0, 20003, false},
        {"horse mackerel at dusk", 50007, 2.0, time_dusk, 20003, true},
        {"horse mackerel at night", 50007, 2.0, time_night, 20003, true},
        {"cardinalfish under the lamp", 50011, 2.0, time_night_lamp, 20004, true},
        {"cardinalfish on hook 5", 50011, 2.0, time_night_lamp, 20005, false},
        {"cardinalfish without the lamp", 50011, 2.0, time_night, 20001, false},
        {"cardinalfish by day", 50011, 2.0, 0, 20001, false},
        {"rockfish anywhere", 50001, 1.0, time_night, 20005, true},
        {"puffer anywhere", 50016, 1.0, 0, 20005, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accepted(c.species, {c.depth, water, c.time, c.hook}), c.taken) << c.name;
    // The two functions must agree about these species. If ever_caught said no while accepted said
    // yes, a species for which no size is demanded could end up on the hook.
    for (const SpeciesCode never : {50010, 50012, 50013, 50015, 50018, 50019, 50020, 50021, 60001}) {
        EXPECT_FALSE(ever_caught(never)) << never;
        EXPECT_FALSE(accepted(never, {water, water, 0, 20001})) << never;
    }
}

// --- the choice --------------------------------------------------------------------------------

struct Setting {
    int fish_class;
    BaitCode bait;
    double depth;  // in water 6 m deep: layers of 1 m, bottom fifth from 5 m, mid-water 2..5 m
    int time;
    // Stands last so that a setting can leave it out and still be written as a plain list of
    // values.
    HookCode hook = 20003;
};

// A fresh game on the recording kit, set up for one hook set.
struct Hooking {
    testing::RecordingKit kit;
    // Must be declared before game, because members are built in the order of declaration and game
    // is built on g. The tackle and time set below reach the game through this same object.
    GameGlobals g;
    FishingGame game{g};
    explicit Hooking(const Setting& s) {
        g.water_depth = 6.0;
        g.bait = s.bait;
        g.hook = s.hook;
        g.effective_time = s.time;
        // With hooked and fight_state below, this puts the game in the state of a fish just
        // hooked, without playing the frames that lead there.
        game.fish_class = s.fish_class;
        game.sinker_depth = s.depth;
        game.hooked = 1;
        game.fight_state = 1;
    }
};

// What each first draw 0..99 gives: a species, or `refused` when the game drew again (the second draw
// lands on an accepted row).
std::map<SpeciesCode, int> first_draws(const Setting& setting, int accepted_draw) {
    std::map<SpeciesCode, int> outcomes;
    for (int r = 0; r <= 99; ++r) {
        // A new game and kit for each r, so that draws_made counts the draws of this one choice
        // and nothing carries over from the last.
        Hooking h(setting);
        // A scripted draw is the upper limit asked for and the value to return, so {99, r} answers
        // a draw from 0..99 with r. The second entry is used only when r is refused.
        h.kit.script_draws({{99, r}, {99, accepted_draw}});
        h.game.choose_species(h.kit);
        // One draw made means the first was accepted. Otherwise the species now hooked came from
        // accepted_draw and says nothing about r, so r is counted under refused. The counts add up
        // to 100.
        ++outcomes[h.kit.draws_made() == 1 ? h.g.hooked_species : refused];
    }
    return outcomes;
}

TEST(ChooseSpecies, RefusedRowsLeaveTheOthersInTheirRatio) {
    struct Case {
        const char* name;
        Setting setting;
        int accepted_draw;
        std::map<SpeciesCode, int> outcomes;
    };
    // For the crab, 50 of the 100 first draws are accepted, and redrawing the rest keeps the
    // accepted rows in proportion: species 50001, with 20 of them, ends up with 20 / 50 = 40 % of
    // the catches. Where no draw is refused, accepted_draw is never used and stands at 0.
    const Case cases[] = {
        {"crab at dusk on the bottom",
         {2, 10002, 6.0, time_dusk},
         35,
         {{50001, 20}, {50002, 20}, {50004, 3}, {50005, 2}, {50016, 5}, {refused, 50}}},
        {"sea slater in mid-water", {9, 10007, 3.0, 0}, 80, {{50001, 20}, {refused, 80}}},
        {"sea slater on the bottom",
         {4, 10007, 6.0, 0},
         0,
         {{50008, 30}, {50001, 20}, {50004, 15}, {50005, 5}, {50002, 10}, {refused, 20}}},
        {"mussel near the top by day", {6, 10006, 1.5, 0, 20005}, 0, {{50004, 70}, {50005, 30}}},
        {"mussel on the bottom at night", {9, 10006, 6.0, time_night}, 0, {{50004, 70}, {50005, 30}}},
        {"mussel, class 1", {1, 10006, 3.0, time_night_lamp}, 0, {{50004, 70}, {50005, 30}}},
    };
    for (const Case& c : cases) EXPECT_EQ(first_draws(c.setting, c.accepted_draw), c.outcomes) << c.name;
}

TEST(ChooseSpecies, DrawsAgainUntilASpeciesIsTaken) {
    Hooking h({2, 10002, 6.0, time_dusk});
    // Wrasse (daytime only), a soi (never), red sea bream (mid-water only), then a puffer.
    h.kit.script_draws({{99, 0}, {99, 80}, {99, 85}, {99, 96}});
    h.game.choose_species(h.kit);
    EXPECT_EQ(h.g.hooked_species, 50016);
    // The result alone would not show that the three refused draws were really asked for; the
    // used-up script does.
    EXPECT_TRUE(h.kit.all_draws_used());
}

TEST(ChooseSpecies, WhereNothingInTheTableFeedsTheFishIsStillOneOfItsOwn) {
    // A sprat above the bottom fifth: every fish that takes it lives on the bottom. The depth is
    // waived, never the fish that are never caught.
    struct Case {
        const char* name;
        Setting setting;
        std::vector<ScriptedDraw> draws;
        SpeciesCode species;
    };
    // The bottom fifth starts at 5 m here, so even 4.99 is too shallow for these fish and drawing
    // until one is accepted could never end. An empty script stands for a choice settled without a
    // draw; in class 2, draws 10 and 95 are refused before 70 gives 50002.
    const Case cases[] = {
        {"class 1, no draw", {1, 10005, 2.0, 0}, {}, 50003},
        {"class 8, no draw", {8, 10005, 3.0, 0}, {}, 50003},
        {"class 2: the soi is still refused", {2, 10005, 3.0, 0}, {{99, 10}, {99, 95}, {99, 70}}, 50002},
        {"class 9", {9, 10005, 1.0, 0}, {{99, 40}}, 50003},
        {"class 5", {5, 10005, 4.99, 0}, {{99, 80}, {99, 0}}, 50003},
    };
    for (const Case& c : cases) {
        Hooking h(c.setting);
        h.kit.script_draws(c.draws);
        h.game.choose_species(h.kit);
        EXPECT_EQ(h.g.hooked_species, c.species) << c.name;
        EXPECT_TRUE(h.kit.all_draws_used()) << c.name;
    }
}

TEST(ChooseSpecies, ASpratOnTheBottomTakesOnlyBottomFish) {
    Hooking h({1, 10005, 6.0, 0});
    h.kit.script_draws({});
    h.game.choose_species(h.kit);
    EXPECT_EQ(h.g.hooked_species, 50003);
    // The same species comes without a draw when the depth does suit it, so the missing draw is
    // not an effect of the waived depth.
    EXPECT_EQ(h.kit.draws_made(), 0);
}

// --- the length --------------------------------------------------------------------------------

TEST(RollCatchSize, EveryRowGivesItsWholeRangeByTheDraw) {
    for (const SizeRow& row : all_size_rows()) {
        // A rule of a single row leaves nothing to choose, so the game makes only the draw for the
        // length. Scripting a row draw there would put the script one step out.
        const bool single = size_rule(row.species, row.fish_class).size() == 1;
        for (const int r : {row.first, row.last}) {
            // Together with the loop above, this tries both ends of the row's draws with its
            // shortest and its longest fish.
            for (const int spread : {0, row.greatest - row.least}) {
                Hooking h({row.fish_class, 10001, 2.0, 0});
                h.g.hooked_species = row.species;
                std::vector<ScriptedDraw> draws;
                if (!single) draws.push_back({99, r});
                // The length is drawn as an offset from least: a row of 15 to 19 cm asks for 0..4,
                // and a 2 gives 17 cm. A row with one length asks for 0..0.
                draws.push_back({row.greatest - row.least, spread});
                h.kit.script_draws(draws);
                h.game.roll_catch_size(h.kit);
                EXPECT_EQ(h.g.catch_size, row.least + spread)
                    << row.species << " class " << row.fish_class << " draw " << r;
                EXPECT_TRUE(h.kit.all_draws_used());
            }
        }
    }
}

class HookedCatch : public testing::GameTest {
  protected:
    void SetUp() override {
        // Runs first, so that the hooked fish below is laid over whatever the base fixture
        // prepares.
        testing::GameTest::SetUp();
        game.hooked = 1;
        game.fight_state = 1;
        game.fish_class = 2;
        game.sinker_depth = 2.0;
        g.bait = 10006;
    }
};

TEST_F(HookedCatch, SpeciesAndLengthAreSettledInTheFrameOfTheHookSet) {
    // This hook has no minimum that could raise the length, so the 17 cm drawn is also what is
    // kept.
    g.hook = 20001;
    kit.script_draws({{99, 10}, {99, 50}, {4, 2}});  // kurodai, 15..19 cm, 17
    game.update_hooked_catch(held(kit), kit);
    EXPECT_EQ(g.hooked_species, 50004);
    EXPECT_EQ(g.catch_size, 17);
    // The script is already used up, and the species and length are set, so this call has to leave
    // both alone.
    game.update_hooked_catch(held(kit), kit);  // never drawn again for the same fish
    EXPECT_TRUE(kit.all_draws_used());
}

TEST_F(HookedCatch, NothingWithoutAFishOnTheHook) {
    game.hooked = 0;
    kit.script_draws({});
    game.update_hooked_catch(held(kit), kit);
    EXPECT_EQ(g.hooked_species, none);
    EXPECT_EQ(g.catch_size, 0);
}

TEST_F(HookedCatch, TheHookRaisesTheLengthToItsMinimumNeverLowersIt) {
    struct Case {
        HookCode hook;
        int drawn, kept;
    };
    // The minimum is 16 cm for hook 20005, 14 for 20004 and 12 for 20003; the smaller hooks and no
    // hook leave even 5 cm as drawn. A fish exactly at the minimum, or above it, is unchanged.
    const Case cases[] = {{20005, 10, 16}, {20005, 22, 22}, {20004, 13, 14}, {20004, 14, 14},
                          {20003, 11, 12}, {20002, 5, 5},   {20001, 5, 5},   {none, 5, 5}};
    for (const Case& c : cases) {
        g.hook = c.hook;
        g.catch_size = c.drawn;
        game.apply_hook_minimum();
        EXPECT_EQ(g.catch_size, c.kept) << c.hook << " " << c.drawn;
    }
}

TEST_F(HookedCatch, AHookChangedWhileTheFishIsLiftedAppliesAtOnce) {
    g.hooked_species = 50016;
    g.catch_size = 9;
    kit.script_draws({});
    // The minimum is applied in each frame, to the length kept so far: 9 cm stays 9, hook 20004
    // raises it to 14, and going back to 20001 does not return it to 9.
    const std::pair<HookCode, int> frames[] = {{20001, 9}, {20004, 14}, {20001, 14}};
    for (const auto& [hook, size] : frames) {
        g.hook = hook;
        game.update_hooked_catch(held(kit), kit);
        EXPECT_EQ(g.catch_size, size) << hook;
    }
}

}  // namespace
}  // namespace kelvara
