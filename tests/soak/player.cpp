#include "soak/player.h"

#include <algorithm>
#include <climits>

#include "app/resources.h"

namespace kelvara::soak {
namespace {

// Every command of the menu bar, and ids the menu never sends (only the low 16 bits count). The
// gamepad's rumble, the newest command, is among the rarer choices, in the place an id past the last
// command had: the soak's draws, and so the places its games reach, stay what they were.
constexpr int first_command = command::close, last_command = command::sound_effects;
constexpr int stray_commands[] = {0,
                                  -1,
                                  first_command - 1,
                                  command::pad_rumble,
                                  65535,
                                  0x10000 + command::bait_aoisome,
                                  0x10000 + command::open_cooler,
                                  INT_MIN};
// Keys the game reads, often, and keys it does not.
constexpr int keys[] = {key::left_ctrl, key::left_shift, key::space, key::left_ctrl, key::left_shift, key::space,
                        0, 2, 28, 54, 56, 58, 200, 255, 1000, -1};
constexpr int dialog_controls[] = {dialog_apply, dialog_apply, dialog_cancel, dialog_cancel, 0, 3, -1};

constexpr int bait_commands_first = command::bait_aoisome;
constexpr int bait_commands_last = command::bait_softlure_orange;
constexpr int hook_commands_first = command::hook_chinu1, hook_commands_last = command::hook_chinu5;
constexpr int sinker_commands_first = command::sinker_b, sinker_commands_last = command::sinker_6b;

enum Screen { fishing, catch_screen, cooler, spot_dialog };

constexpr long angler_span_low = 2000, angler_span_high = 30000;
constexpr long chaos_span_low = 200, chaos_span_high = 5000;
constexpr double chaos_share = 0.2;
constexpr double angler_slips = 0.05;  // of the chaos's rates
// Ends of the program, per tick whatever the mode: about one in ten thousand ticks in all, with the
// close command of the random menu choices.
constexpr double escape_rate = 1.0 / 20000;
constexpr double close_box_rate = 1.0 / 50000;

// Moves a coordinate by d, stopping at what an int holds (the mouse may stand at its extremes).
void nudge(int& v, long d) {
    v = static_cast<int>(std::clamp(static_cast<long>(v) + d, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

}  // namespace

void Player::new_session() {
    key_until_.clear();
    button_until_.clear();
    wheel_ = 0;
    struck_ = false;
    screen_ = fishing;
}

MessageAnswer Player::answer(MessageButtons buttons) {
    if (buttons == MessageButtons::ok) return MessageAnswer::ok;
    return chance(0.5) ? MessageAnswer::yes : MessageAnswer::no;
}

bool Player::reacted(int screen) {
    if (screen != screen_) {
        screen_ = screen;
        react_at_ = tick_ + between(1, 90);
    }
    return tick_ >= react_at_;
}

void Player::new_plan(const GameGlobals& g) {
    // Fish in mid-water, or on the bottom, where the hook also snags and picks up junk; now and then
    // a bare hook is left on the bottom, where nothing bites and only that happens.
    const double c = std::uniform_real_distribution<double>(0, 1)(random_);
    on_the_bottom_ = c < 0.55;
    bare_hook_ = c < 0.15;
    plan_until_ = tick_ + between(2000, 12000);
    target_depth_ = 1.2 + (std::max(g.water_depth, 1.5) - 1.5) * std::uniform_real_distribution<double>(0, 1)(random_);
}

void Player::stray(HeadlessKit& kit, double rate) {
    if (chance(0.3 * rate)) {
        switch (between(0, 4)) {
            case 0:  // a small move
                nudge(mouse_x_, between(-20, 20));
                nudge(mouse_y_, between(-20, 20));
                break;
            case 1:  // anywhere in the window
                mouse_x_ = static_cast<int>(between(0, 799));
                mouse_y_ = static_cast<int>(between(0, 749));
                break;
            case 2: {  // on an edge, or just past it
                constexpr int xs[] = {-1, 0, 799, 800}, ys[] = {-1, 0, 749, 750};
                mouse_x_ = pick(xs);
                mouse_y_ = pick(ys);
                break;
            }
            case 3:  // far outside
                mouse_x_ = static_cast<int>(between(-1000000, 1000000));
                mouse_y_ = static_cast<int>(between(-1000000, 1000000));
                break;
            default: {
                constexpr int extremes[] = {INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, 0};
                mouse_x_ = pick(extremes);
                mouse_y_ = pick(extremes);
            }
        }
    }
    if (chance(0.05 * rate)) {
        const double size = std::uniform_real_distribution<double>(0, 1)(random_);
        const long most = size < 0.8 ? 3 : size < 0.95 ? 100 : size < 0.99 ? 10000 : 1000000;
        const long notches = between(1, most);
        // The kit adds up what the game has not read yet (on a screen that does not read the
        // wheel); a player cannot turn it past what an int holds.
        if (std::abs(static_cast<long>(kit.mouse_wheel(0))) < 100000000L)
            turn(static_cast<int>(chance(0.5) ? notches : -notches));
    }
    // A slip of the angler's hand is short; the chaos holds on for up to ten seconds.
    const long longest_hold = rate < 1 ? 30 : chance(0.7) ? 60 : 600;
    if (chance(0.08 * rate)) {
        button_until_.clear();
        hold_buttons(static_cast<int>(between(0, 31)), between(1, longest_hold));
    }
    if (chance(0.04 * rate)) hold_key(pick(keys), between(1, longest_hold));
    if (chance(0.004 * rate)) {
        const int command = chance(0.9) ? static_cast<int>(between(first_command, last_command)) : pick(stray_commands);
        kit.choose_menu(command);
    }
    if (chance(0.002 * rate) || (kit.spot_dialog_shown() && chance(0.01 * rate))) {
        const long rows = static_cast<long>(kit.spot_list().size());
        kit.select_spot_row(static_cast<int>(chance(0.9) ? between(0, std::max(rows - 1, 0L)) : between(-2, rows + 2)));
        kit.press_dialog_button(pick(dialog_controls));
    }
}

void Player::end_now_and_then(HeadlessKit& kit) {
    if (chance(escape_rate)) hold_key(key::escape, between(1, 3));
    if (chance(close_box_rate)) {
        kit.close_window();
        closed_window_ = true;
    }
}

void Player::fish(const FishingGame& f, const GameGlobals& g) {
    int buttons = 0;
    // A new cast after a fish, junk or a snag is done with, and now and then anyway.
    const int held = f.hooked + f.junk_hooked + f.snagged;
    if ((held == 0 && last_held_ != 0) || tick_ >= plan_until_) new_plan(g);
    last_held_ = held;

    if (f.hooked == 1 && f.fight_state == 1) {
        // Keep the line tight: raise a rod dragged low, lower one raised towards breaking the line,
        // and otherwise wind the fish up to the surface, where it is held until it tires.
        if (f.rod_angle < -3.0) {
            turn(+1);
            buttons = button::left;
        } else if (f.rod_angle > 2.0) {
            turn(-1);
        } else if (f.sinker_depth > 0) {
            buttons = button::right;
        }
        if (f.rod_y >= f.rod_y_max - 3) nudge(mouse_y_, -5);  // a grip at the bottom of its box loses the fish
    } else if (f.hooked == 1) {
        // Tired: left Ctrl held, wind it out of the water, then raise the rod until it is landed.
        hold_key(key::left_ctrl, 1);
        if (f.sinker_depth >= 0)
            buttons = button::right;
        else if (tick_ % 4 == 0 || f.rod_angle < -3.0)
            turn(+1);
    } else if (f.junk_hooked == 1) {
        if (f.sinker_depth >= 0)
            buttons = button::right;
        else if (tick_ % 4 == 0)
            turn(+1);
        if (f.rod_angle < -3.0) turn(+1);
    } else if (f.snagged == 1) {
        // Raise the rod against the snag now and then, sometimes with left Ctrl to break the line.
        if (tick_ >= next_snag_try_at_) {
            turn(+1);
            if (chance(0.2)) hold_key(key::left_ctrl, 1);
            next_snag_try_at_ = tick_ + between(10, 90);
        } else if (f.rod_angle > 3.0) {
            turn(-1);
        } else if (chance(0.05)) {
            buttons = button::right;
        }
    } else if (f.strike_window == 1) {
        // A forward notch sets the hook; one that misses is taken back on the next tick.
        turn(struck_ ? -1 : +1);
        struck_ = !struck_;
    } else {
        if (struck_) {
            turn(-1);
            struck_ = false;
        }
        const bool tackle_on = g.hook != none && (g.bait != none || bare_hook_);
        const double target = on_the_bottom_ ? g.water_depth : target_depth_;
        if (tackle_on && f.sinker_depth < target - 0.05)
            buttons = button::left;
        else if (!on_the_bottom_ && f.sinker_depth > target + 0.6)
            buttons = button::middle;
        else if (!tackle_on && g.rig_above_water == 0)
            buttons = button::right;  // wind up to put bait on
        if (f.rod_angle > 2.5)
            turn(-1);
        else if (f.rod_angle < -3.0)
            turn(+1);
        else if (f.sinker_depth > 1.0 && chance(0.001))
            turn(+1);  // lift the bait a little (taken back after the next nibble)
    }
    if (buttons != 0) hold_buttons(buttons, 1);
}

void Player::angle(HeadlessKit& kit, const FishingGame& f, const GameGlobals& g) {
    if (g.catch_screen_open == 1) {
        if (!reacted(catch_screen)) return;
        const double c = std::uniform_real_distribution<double>(0, 1)(random_);
        if (c < 0.7)
            hold_key(key::space, between(1, 5));
        else if (c < 0.95)
            hold_key(key::left_shift, between(1, 5));
        else
            kit.choose_menu(command::open_cooler);
        react_at_ = tick_ + between(10, 60);
        return;
    }
    if (g.cooler_view_open == 1) {
        if (reacted(cooler)) {
            hold_key(key::space, between(1, 5));
            react_at_ = tick_ + between(10, 60);
        }
        return;
    }
    if (kit.spot_dialog_shown()) {
        if (reacted(spot_dialog)) {
            const long rows = static_cast<long>(kit.spot_list().size());
            kit.select_spot_row(static_cast<int>(between(0, std::max(rows - 1, 0L))));
            kit.press_dialog_button(chance(0.6) ? dialog_apply : dialog_cancel);
            react_at_ = tick_ + between(10, 60);
        }
        return;
    }
    screen_ = fishing;

    // Tackle goes on while the rig hangs above the water; the angler likes fish to bite often and
    // the hook to take.
    if (tick_ >= next_menu_at_) {
        next_menu_at_ = tick_ + between(5, 60);
        const bool rig_up = g.rig_above_water == 1 && f.hooked == 0;
        if (rig_up && g.hook == none)
            kit.choose_menu(static_cast<int>(between(hook_commands_first, hook_commands_last)));
        else if (rig_up && g.sinker == none && chance(0.9))
            kit.choose_menu(static_cast<int>(between(sinker_commands_first, sinker_commands_last)));
        else if (rig_up && g.bait == none && !bare_hook_)
            kit.choose_menu(static_cast<int>(between(bait_commands_first, bait_commands_last)));
        else if (g.atari_frequency < 5 && chance(0.5))
            kit.choose_menu(command::frequency_first + 4);
        else if (g.hit_probability < 1 && chance(0.5))
            kit.choose_menu(command::hit_first + static_cast<int>(between(3, 4)));
    }
    if (chance(1.0 / 5000)) kit.choose_menu(command::open_cooler);
    if (chance(1.0 / 8000)) kit.choose_menu(command::change_spot);
    if (chance(0.02)) {  // an unsteady hand
        nudge(mouse_x_, between(-2, 2));
        nudge(mouse_y_, between(-2, 2));
    }
    fish(f, g);
}

void Player::play(long tick, HeadlessKit& kit, const FishingGame& game, const GameGlobals& g) {
    tick_ = tick;
    wheel_ = 0;
    closed_window_ = false;
    if (tick_ >= mode_until_) {
        mode_ = chance(chaos_share) ? Mode::chaos : Mode::angler;
        mode_until_ = tick_ + (mode_ == Mode::chaos ? between(chaos_span_low, chaos_span_high)
                                                    : between(angler_span_low, angler_span_high));
    }
    if (mode_ == Mode::angler) {
        angle(kit, game, g);
        stray(kit, angler_slips);
    } else {
        stray(kit, 1.0);
    }
    end_now_and_then(kit);

    // What is held this tick.
    kit.release_all_keys();
    for (auto k = key_until_.begin(); k != key_until_.end();) {
        if (k->second < tick_) {
            k = key_until_.erase(k);
        } else {
            kit.set_key(k->first, true);
            ++k;
        }
    }
    int buttons = 0;
    for (auto b = button_until_.begin(); b != button_until_.end();) {
        if (b->second < tick_) {
            b = button_until_.erase(b);
        } else {
            buttons |= 1 << b->first;
            ++b;
        }
    }
    kit.set_buttons(buttons);
    kit.set_mouse(mouse_x_, mouse_y_);
    if (wheel_ != 0) kit.turn_wheel(wheel_);
    last_wheel_ = wheel_;
    last_buttons_ = buttons;
}

std::string Player::describe() const {
    std::string keys_held;
    for (const auto& [code, until] : key_until_)
        if (until >= tick_) keys_held += " " + std::to_string(code);
    return std::string(mode_ == Mode::angler ? "angler" : "chaos ") + " mouse " + std::to_string(mouse_x_) + "," +
           std::to_string(mouse_y_) + " wheel " + std::to_string(last_wheel_) + " buttons " +
           std::to_string(last_buttons_) + " keys" + (keys_held.empty() ? " -" : keys_held);
}

}  // namespace kelvara::soak
