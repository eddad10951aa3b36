#include "scene/sound_cues.h"

#include <algorithm>

namespace kelvara {
namespace {

// The harbour stays under everything else: a click of the reel must stand out clearly over it.
constexpr double harbour_level = 0.5;
// The reel's clicks by how it turns; letting out is the sinker pulling, a lighter hand than winding.
constexpr double reel_click_volume = 0.9;
constexpr double reel_out_volume = 0.6;
// The first rings of a leap, and the fish falling back in.
constexpr int leap_rings_tick = 1, leap_falls_back_tick = 37;
constexpr double leap_rings_volume = 0.35, leap_falls_back_volume = 0.6;
// A surface splash plays its pictures in two bursts; the second is heard too, more softly.
constexpr int surface_splash_second_burst_tick = 73;

// A line moved by at least this much in one tick is being wound fast (1/12 a tick; slowly 1/24).
constexpr double fast_wind_step = 1.0 / 16;

}  // namespace

double nibble_volume(RodPicture picture) {
    if (picture <= 0) return 0.0;
    // A bite draws the tip at most to picture 12.
    return 0.3 + 0.7 * std::min(picture, 12) / 12.0;
}

double strain_volume(RodPicture picture) {
    if (picture <= 0) return 0.0;
    return 0.1 + 0.9 * std::min(picture, rod_pictures - 1) / (rod_pictures - 1.0);
}

AmbientLevels ambient_levels(int effective_time) {
    switch (effective_time) {
        case time_dusk: return {0.45 * harbour_level, 0.55 * harbour_level};
        case time_night:
        case time_night_lamp: return {0.0, harbour_level};
        default: return {harbour_level, 0.0};
    }
}

void SoundCues::load() {
    for (std::size_t i = 0; i < sound_count; ++i) handles_[i] = kit_.load_sound(sound_files[i].file);
}

void SoundCues::play(Sound sound, double volume) { kit_.play_sound(handles_[static_cast<std::size_t>(sound)], volume); }

void SoundCues::loop(LoopChannel channel, double volume) {
    const auto i = static_cast<std::size_t>(channel);
    double& last = loop_volumes_[i];
    if (volume == last) return;
    last = volume;
    kit_.loop_sound(static_cast<int>(channel), handles_[static_cast<std::size_t>(loop_sounds[i])], volume);
}

void SoundCues::hold_loops() {
    for (int channel = 0; channel < loop_channel_count; ++channel) loop(static_cast<LoopChannel>(channel), 0.0);
}

void SoundCues::before_fishing_frame(const FishingGame& game) {
    before_ = WatchedState::of(game);
    cooler_shown_ = false;
}

void SoundCues::after_fishing_frame(const FishingGame& game, const TickInput& in) {
    const Watched was = before_;
    const Watched now = WatchedState::of(game);
    const GameGlobals& g = *game.g;

    if (g.sound_flag == 0) {
        hold_loops();
        return;
    }

    const AmbientLevels harbour = ambient_levels(g.effective_time);
    loop(LoopChannel::harbour_day, harbour.day);
    loop(LoopChannel::harbour_night, harbour.night);
    loop(LoopChannel::strain, now.line_loaded() ? strain_volume(now.rod_picture) : 0.0);

    // A nibble: the tip drawn further than a frame ago while a fish works the bait.
    if (now.nibbling() && now.rod_picture > was.rod_picture) play(Sound::nibble, nibble_volume(now.rod_picture));
    if (was.hooked == 0 && now.hooked == 1) play(Sound::hook_set, 1.0);

    // A landing or a new spot puts the reel back with the rest of the rig: no turn of the handle.
    const bool rig_reset = now.catch_screen_open == 1 || (was.spot_changed == 1 && now.spot_changed == 0);
    if (!rig_reset) reel_clicks(was, now);
    if (was.sinker_depth < 0 && now.sinker_depth >= 0 && now.hooked == 0) play(Sound::rig_in_water, 0.7);

    // The splash pictures at the line start a new round at their first tick.
    if (now.splash_tick == 1 && was.splash_tick != 1) {
        const bool lifting = now.hooked == 1 && in.left_ctrl;
        play(Sound::splash, now.junk_hooked == 1 ? 0.5 : lifting ? 0.6 : 0.9);
    } else if (now.splash_tick == surface_splash_second_burst_tick && was.splash_tick != now.splash_tick &&
               now.hooked == 1) {
        play(Sound::splash, 0.6);
    }
    if (was.hooked == 1 && now.hooked == 1 && was.sinker_depth >= 0 && now.sinker_depth < 0) play(Sound::lift, 0.9);
    if (was.catch_screen_open == 0 && now.catch_screen_open == 1)
        play(is_junk(g.hooked_species) ? Sound::junk_landed : Sound::landed, 1.0);

    losses(was, now);

    if (g.leap_active == 1 && game.scenery_fish_tick == leap_rings_tick) play(Sound::leap_splash, leap_rings_volume);
    if (g.leap_active == 1 && game.scenery_fish_tick == leap_falls_back_tick)
        play(Sound::leap_splash, leap_falls_back_volume);
}

void SoundCues::reel_clicks(const Watched& was, const Watched& now) {
    const double moved = now.line_out - was.line_out;
    // The last tick of a turn moves no line: it clicks as the turn before it did.
    if (moved <= -fast_wind_step)
        reel_click_ = Sound::reel_fast;
    else if (moved < 0)
        reel_click_ = Sound::reel_slow;
    else if (moved > 0)
        reel_click_ = Sound::reel_out;
    if (now.reel_cell == was.reel_cell) return;
    play(reel_click_, reel_click_ == Sound::reel_out ? reel_out_volume : reel_click_volume);
}

void SoundCues::losses(const Watched& was, const Watched& now) {
    // A new fishing spot and a landing take the tackle off the line too; neither is a loss.
    if (was.spot_changed == 1 && now.spot_changed == 0) return;
    if (now.catch_screen_open == 1) return;
    const bool fish_off = was.unhooked_anim == 0 && now.unhooked_anim == 1;
    const bool snapped = line_broke(was, now);
    if (fish_off) play(Sound::fish_off, 1.0);
    if (snapped) play(Sound::line_snap, 1.0);
    if (!fish_off && !snapped && was.bait != none && now.bait == none) play(Sound::bait_stolen, 0.7);
}

void SoundCues::full_screen(const GameGlobals& g) {
    hold_loops();
    const bool cooler = g.catch_screen_open == 0 && g.cooler_view_open == 1;
    if (cooler && !cooler_shown_ && g.sound_flag == 1) play(Sound::cooler_lid, 1.0);
    cooler_shown_ = cooler;
}

}  // namespace kelvara
