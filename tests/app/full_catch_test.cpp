// Whole-game scenarios: the real program with real frames, played tick by tick with the mouse, the
// wheel, the keys and the menu as a player plays it, from the first cast to the cooler. The draws are
// seeded; where an event rests on one rare draw (a snag, junk), that draw is fixed in advance.
// Set KELVARA_FRAMES to a folder to keep a few frames as PNG files for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/program.h"
#include "app/resources.h"
#include "platform/headless_kit.h"
#include "platform/letterbox.h"
#include "records/catch_log.h"
#include "support/frames.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

using testing::keep_frame;

// A game folder of its own that shares the painted pictures and fishing spots, so the catch log and
// the settings a scenario writes are never the build's.
class GameFolder {
public:
    GameFolder() {
        for (const char* shared : {"res", "background"})
            if (fs::exists(fs::path(KELVARA_GAME_DIR) / shared)) testing::share_from_game_folder(shared, folder_.path());
    }
    const std::string& path() const { return folder_.path(); }
    void write(std::string_view name, std::string_view contents) const { folder_.write(name, contents); }

private:
    testing::TempFolder folder_;
};

// The headless kit with a few draws fixed in advance: while `when` holds, each fixed draw answers the
// next random_upto(bound) the game asks for, in order; every other draw comes from the seeded
// generator. (The condition keeps a fixed draw from going to another part of the game that happens
// to ask for the same bound.)
class RiggedKit : public HeadlessKit {
public:
    using HeadlessKit::HeadlessKit;

    struct FixedDraw {
        int bound, value;
    };
    void fix_draws_when(std::function<bool()> when, std::vector<FixedDraw> draws) {
        when_ = std::move(when);
        fixed_.assign(draws.begin(), draws.end());
    }
    bool fixed_draws_used() const { return fixed_.empty(); }

    int random_upto(int n) override {
        if (!fixed_.empty() && fixed_.front().bound == n && when_()) {
            const int value = fixed_.front().value;
            fixed_.pop_front();
            return value;
        }
        return HeadlessKit::random_upto(n);
    }

private:
    std::function<bool()> when_;
    std::deque<FixedDraw> fixed_;
};

// The back buffer's pixels, one frame.
using Frame = std::vector<std::uint32_t>;

Frame grab(HeadlessKit& kit) { return kit.canvas().back_buffer().pixels; }

// The player at the desk: every action is input to the kit followed by ticks of the main loop, each
// tick a message pump (where menu choices run) and one pass.
class Player {
public:
    Player(HeadlessKit& kit_, Program& program_) : kit(kit_), program(program_) {}

    void tick() {
        kit.pump_messages();
        program.run_pass();
        ++ticks;
    }
    void ticks_of(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // A menu item chosen: it runs inside the next tick's message pump.
    void choose(int command) {
        kit.choose_menu(command);
        tick();
    }
    // A key held for one tick (the game reads the keys once a tick).
    void press(int key) {
        kit.set_key(key, true);
        tick();
        kit.set_key(key, false);
    }
    // One notch of the wheel, forward (+1) or back (−1), seen by the next tick.
    void turn_wheel(int notches) { kit.turn_wheel(notches); }
    // Holds the buttons tick after tick until `done` or `limit` ticks; releases them. True when done.
    bool hold_buttons_until(int buttons, const std::function<bool()>& done, int limit) {
        kit.set_buttons(buttons);
        bool reached = done();
        for (int i = 0; i < limit && !reached; ++i) {
            tick();
            reached = done();
        }
        kit.set_buttons(0);
        return reached;
    }
    bool wait_until(const std::function<bool()>& done, int limit) { return hold_buttons_until(0, done, limit); }

    HeadlessKit& kit;
    Program& program;
    long ticks = 0;
};

// The catch log as the cooler view reads it.
std::vector<CatchRecord> logged_catches(Kit& kit) {
    std::vector<CatchRecord> records;
    CatchLogReader log;
    if (!log.open(kit)) return records;
    CatchRecord record;
    while (log.next(record)) records.push_back(record);
    return records;
}

constexpr int sujiebi_item = 40005;       // スジエビ, bait 10003
constexpr int sinker_6b_item = 40024;     // ガン玉６Ｂ, the quickest to sink
constexpr int hook_chinu_3_item = 40016;  // チヌ鈎３号, hook 20003
constexpr int frequency_most = 40030;     // アタリ頻度 "５ (最多)"
constexpr int hit_highest = 40037;        // ヒット確率 "５ (最高)"
constexpr int daytime = 40039;            // 日中
constexpr int seconds = ticks_per_second;

class FullCatch : public ::testing::Test {
protected:
    GameFolder folder;
};

TEST_F(FullCatch, TheRoadOfOneFish) {
    HeadlessKit kit(folder.path(), 3);  // this seed hooks a fish that tires soon: a short fight
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    Player player(kit, program);
    const FishingGame& game = program.game;
    const GameGlobals& g = program.globals;

    // The cooler as it stands before the first catch, seen through the menu and closed with Space.
    player.choose(command::open_cooler);
    ASSERT_EQ(g.cooler_view_open, 1);
    const Frame empty_cooler = grab(kit);
    player.press(key::space);
    ASSERT_EQ(g.cooler_view_open, 0);

    // Tackle and options from the menu: a quick sinker, bait on, frequent bites, a sure hook set, and
    // no bait lost if the fish should come off.
    player.choose(daytime);
    player.choose(sinker_6b_item);
    player.choose(sujiebi_item);
    player.choose(frequency_most);
    player.choose(hit_highest);
    player.choose(command::bait_lost_events);
    ASSERT_EQ(g.bait, 10003);
    ASSERT_EQ(g.sinker, 30006);
    ASSERT_EQ(g.hit_probability, 2);
    ASSERT_EQ(g.batelost_flag, 0);
    EXPECT_TRUE(kit.menu_checked(sujiebi_item));

    // The left button lets line out until the sinker is well down (short of the bottom, where the
    // hook could snag).
    const double fishing_depth = std::min(2.5, g.water_depth - 0.3);
    ASSERT_TRUE(player.hold_buttons_until(button::left, [&] { return game.sinker_depth >= fishing_depth; },
                                          30 * seconds))
        << "the line did not go out: " << game.sinker_depth << " m of " << g.water_depth;
    EXPECT_EQ(g.rig_above_water, 0);

    // A nibble at the rod tip; a forward notch of the wheel sets the hook while the fish holds the
    // bait. A notch that misses is taken back at once: a rod left raised high would break the line
    // on the fish that takes. A nibble that slips away is waited out for the next.
    while (game.hooked == 0) {
        ASSERT_TRUE(player.wait_until([&] { return game.strike_window == 1; }, 60 * seconds)) << "no nibble";
        while (game.hooked == 0 && game.strike_window == 1) {
            player.turn_wheel(+1);
            player.tick();
            if (game.hooked == 1) break;
            player.turn_wheel(-1);
            player.tick();
        }
        ASSERT_LT(player.ticks, 100 * seconds) << "the hook never took";
    }
    ASSERT_EQ(game.fight_state, 1);
    ASSERT_NE(g.hooked_species, none) << "a hooked fish has a species from the frame of the hook set";
    const SpeciesCode species = g.hooked_species;

    // The fight. The fish drags the rod down and the player answers with the wheel and the left
    // button (which raises the rod and gives line); a rod raised towards the breaking point is
    // lowered a notch; otherwise the right button winds the fish up. At the surface the reel stops
    // by itself and the fish is held there until it tires.
    bool reached_surface = false;
    while (game.hooked == 1 && game.fight_state == 1) {
        int buttons = 0;
        if (game.rod_angle < -3.0) {
            player.turn_wheel(+1);
            buttons = button::left;
        } else if (game.rod_angle > 2.0) {
            player.turn_wheel(-1);
        } else if (game.sinker_depth > 0) {
            buttons = button::right;
        }
        kit.set_buttons(buttons);
        player.tick();
        reached_surface = reached_surface || (game.hooked == 1 && game.sinker_depth == 0.0);
        ASSERT_LT(player.ticks, 200 * seconds) << "the fish never tired";
    }
    kit.set_buttons(0);
    ASSERT_EQ(game.hooked, 1) << "the fish came off during the fight";
    ASSERT_EQ(game.fight_state, 0);
    EXPECT_TRUE(reached_surface);
    EXPECT_EQ(g.hooked_species, species);

    // Left Ctrl held, the reel winds the tired fish up out of the water, where it hangs from the
    // line and drags the rod down; the wheel raises the rod past the top and swings it onto the wall.
    kit.set_key(key::left_ctrl, true);
    ASSERT_TRUE(player.hold_buttons_until(button::right, [&] { return game.sinker_depth < 0; }, 10 * seconds))
        << "the fish did not come out of the water";
    bool hung_from_the_line = false;
    for (int i = 0; g.catch_screen_open == 0; ++i) {
        hung_from_the_line = hung_from_the_line || (game.hooked == 1 && game.swing_start_tick != -1);
        if (i == 0) keep_frame(kit, "full_catch_lifted");
        if (i % 4 == 0) player.turn_wheel(+1);
        player.tick();
        ASSERT_EQ(g.hooked_species, species) << "the fish came off while it was lifted";
        ASSERT_LT(i, 30 * seconds) << "the fish was never landed";
    }
    kit.set_key(key::left_ctrl, false);
    EXPECT_TRUE(hung_from_the_line);
    EXPECT_EQ(game.hooked, 0) << "landing resets the rig";
    EXPECT_EQ(game.line_out, 0.0);

    // The catch screen shows it until Space keeps it.
    const int size = g.catch_size;
    EXPECT_GT(size, 0);
    player.tick();
    keep_frame(kit, "full_catch_screen");
    EXPECT_EQ(g.catch_screen_open, 1);
    player.press(key::space);
    EXPECT_EQ(g.catch_screen_open, 0);
    EXPECT_EQ(g.hooked_species, none);
    EXPECT_EQ(g.bait, none) << "the bait went with the catch";
    EXPECT_FALSE(kit.menu_checked(sujiebi_item));

    // The catch log holds it, placed in the cooler.
    const std::vector<CatchRecord> log = logged_catches(kit);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].species, species);
    EXPECT_EQ(log[0].size_cm, size);

    // The cooler view draws it where the log placed it.
    player.choose(command::open_cooler);
    ASSERT_EQ(g.cooler_view_open, 1);
    keep_frame(kit, "full_catch_cooler");
    KELVARA_NEED_PICTURES();  // the rest is pixels
    const Frame cooler = grab(kit);
    const int x0 = cooler_box_x + log[0].box_x, y0 = cooler_box_y + log[0].box_y;
    int changed_near = 0, changed_far = 0;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
            if (cooler[i] == empty_cooler[i]) continue;
            // The catch's picture is upright, longer than it is wide: no part of it lies further
            // from the corner it turns about than its diagonal.
            const double reach = std::sqrt(2.0) * (560.0 * size / 55) + 2;
            if (std::hypot(x - x0, y - y0) <= reach)
                ++changed_near;
            else if (y < 400)  // below the cooler the counts and the biggest catch are written
                ++changed_far;
        }
    EXPECT_GT(changed_near, 100) << "the catch is not in the cooler at (" << x0 << ", " << y0 << ")";
    EXPECT_EQ(changed_far, 0) << "the cooler changed away from the catch";
}

// Fishing on the bottom of a spot the player knows to be 2 m deep, where the hook can catch fast or
// pick up junk. Each of those comes with one draw in 1801 per tick while the sinker lies on the
// bottom; that one draw is fixed, everything else is played.
class FullCatchOnTheBottom : public FullCatch {
protected:
    void SetUp() override {
        folder.write("kelvara.ini", "[Suishin]\nsea.jpg=2.0\n");
        kit = std::make_unique<RiggedKit>(folder.path(), 5);
        program = std::make_unique<Program>(*kit);
        ASSERT_EQ(program->start(), 0);
        player = std::make_unique<Player>(*kit, *program);
        ASSERT_EQ(g().water_depth, 2.0);
        player->choose(sinker_6b_item);
        player->choose(sujiebi_item);
        ASSERT_EQ(g().bait, 10003);
    }
    const FishingGame& game() const { return program->game; }
    const GameGlobals& g() const { return program->globals; }
    // The draws that decide what the hook meets on the bottom, fixed for the first time it lies there.
    void on_the_bottom_draws_give(std::vector<RiggedKit::FixedDraw> draws) {
        kit->fix_draws_when([this] { return game().sinker_depth == g().water_depth; }, std::move(draws));
    }

    std::unique_ptr<RiggedKit> kit;
    std::unique_ptr<Program> program;
    std::unique_ptr<Player> player;
};

TEST_F(FullCatchOnTheBottom, ASnagBrokenWithLeftCtrl) {
    // Line let out to the bottom, where the hook catches fast: a snag that will not tear free.
    on_the_bottom_draws_give({{1800, 0}, {3, 0}});
    ASSERT_TRUE(player->hold_buttons_until(button::left, [&] { return game().snagged == 1; }, 20 * seconds))
        << "the hook never caught on the bottom (sinker at " << game().sinker_depth << " m)";
    EXPECT_TRUE(kit->fixed_draws_used());
    EXPECT_EQ(game().sinker_depth, g().water_depth);
    keep_frame(*kit, "snag");

    // Winding against the snag only bends the rod and draws its tip down.
    const int tip_before = game().snag_line_y;
    player->hold_buttons_until(button::right, [] { return false; }, seconds / 2);
    EXPECT_EQ(game().snagged, 1);
    EXPECT_GT(game().rod_picture, 0) << "the rod does not bend against the snag";
    EXPECT_GT(game().snag_line_y, tip_before);

    // Left Ctrl held and the rod raised a notch: the line breaks, and hook, sinker and bait go.
    kit->set_key(key::left_ctrl, true);
    player->turn_wheel(+1);
    player->tick();
    kit->set_key(key::left_ctrl, false);
    EXPECT_EQ(game().snagged, 0);
    EXPECT_EQ(g().hook, none);
    EXPECT_EQ(g().sinker, none);
    EXPECT_EQ(g().bait, none);
    EXPECT_FALSE(kit->menu_checked(hook_chinu_3_item));
    EXPECT_FALSE(kit->menu_checked(sinker_6b_item));
    EXPECT_FALSE(kit->menu_checked(sujiebi_item));

    // What is left of the line is wound in; bait without a hook is refused, then new tackle goes on.
    ASSERT_TRUE(player->hold_buttons_until(button::right, [&] { return g().rig_above_water == 1; }, 20 * seconds))
        << "the line did not come in";
    const std::size_t messages = kit->messages().size();
    player->choose(sujiebi_item);
    ASSERT_EQ(kit->messages().size(), messages + 1);
    EXPECT_EQ(kit->messages().back().text, "\"ハリ\"が付いていません。");
    EXPECT_EQ(g().bait, none);
    player->choose(hook_chinu_3_item);
    player->choose(sinker_6b_item);
    player->choose(sujiebi_item);
    EXPECT_EQ(g().hook, 20003);
    EXPECT_EQ(g().sinker, 30006);
    EXPECT_EQ(g().bait, 10003);
    EXPECT_TRUE(kit->menu_checked(hook_chinu_3_item));
}

TEST_F(FullCatchOnTheBottom, ABootSwungUpOntoTheWall) {
    // Line let out to the bottom, where the hook picks up junk: a boot.
    on_the_bottom_draws_give({{1800, 1}, {3, 2}});
    ASSERT_TRUE(player->hold_buttons_until(button::left, [&] { return game().junk_hooked == 1; }, 20 * seconds))
        << "nothing came on the hook (sinker at " << game().sinker_depth << " m)";
    EXPECT_TRUE(kit->fixed_draws_used());
    EXPECT_EQ(g().hooked_species, 60002);
    EXPECT_EQ(g().catch_size, 20);

    // Wound up, the boot bends the rod and drags it down; a notch of the wheel answers it.
    bool bent = false;
    ASSERT_TRUE(player->hold_buttons_until(button::right, [&] {
        bent = bent || game().rod_picture > 0;
        if (game().rod_angle < -3.0) player->turn_wheel(+1);
        return game().sinker_depth < 0;
    }, 20 * seconds)) << "the boot did not come out of the water";
    EXPECT_TRUE(bent) << "the boot's weight does not bend the rod";
    EXPECT_EQ(game().junk_hooked, 1);
    keep_frame(*kit, "boot_above_the_water");

    // The rod raised past the top swings it onto the wall, and the catch screen shows it.
    for (int i = 0; g().catch_screen_open == 0; ++i) {
        if (i % 4 == 0) player->turn_wheel(+1);
        player->tick();
        ASSERT_EQ(game().junk_hooked + g().catch_screen_open, 1) << "the boot fell off";
        ASSERT_LT(i, 10 * seconds) << "the boot was never swung up";
    }
    EXPECT_EQ(game().junk_hooked, 0) << "swinging it up resets the rig";
    player->tick();
    keep_frame(*kit, "boot_catch_screen");
    EXPECT_EQ(g().catch_screen_open, 1);
    EXPECT_EQ(g().hooked_species, 60002);

    // Space puts it aside: junk never goes into the cooler, and the bait went with it.
    player->press(key::space);
    EXPECT_EQ(g().catch_screen_open, 0);
    EXPECT_EQ(g().hooked_species, none);
    EXPECT_EQ(g().bait, none);
    EXPECT_TRUE(logged_catches(*kit).empty());
}

}  // namespace
}  // namespace kelvara
