#pragma once

// The handles of every fixed picture of the game and the table that loads them at start-up. The
// fishing-spot picture is not here: it changes with the spot and lives in GameGlobals.

#include <array>
#include <string>
#include <string_view>

#include "platform/kit.h"

namespace kelvara {

template <std::size_t N>
constexpr std::array<ImageHandle, N> no_images() {
    std::array<ImageHandle, N> handles{};
    handles.fill(no_image);
    return handles;
}

struct GamePictures {
    std::array<ImageHandle, 16> img_rod = no_images<16>();
    std::array<ImageHandle, 4> img_reel = no_images<4>();
    std::array<ImageHandle, 4> img_left_hand = no_images<4>();
    ImageHandle img_evening = no_image;
    ImageHandle img_midnight = no_image;
    ImageHandle img_midnight_lit = no_image;
    std::array<ImageHandle, 5> img_hook = no_images<5>();
    std::array<ImageHandle, 6> img_sinker = no_images<6>();
    ImageHandle img_bait_aoisome = no_image;
    ImageHandle img_bait_kani = no_image;
    ImageHandle img_bait_sujiebi = no_image;
    ImageHandle img_bait_okiami = no_image;
    ImageHandle img_bait_kibinago = no_image;
    ImageHandle img_bait_karasugai = no_image;
    ImageHandle img_bait_funamushi = no_image;
    ImageHandle img_bait_dango = no_image;
    ImageHandle img_bait_bioesa = no_image;
    ImageHandle img_bait_softlure_green = no_image;
    ImageHandle img_bait_softlure_orange = no_image;
    ImageHandle img_catch_mebaru = no_image;
    ImageHandle img_catch_kasago = no_image;
    ImageHandle img_catch_kasagotokudai = no_image;
    ImageHandle img_catch_madai = no_image;
    ImageHandle img_catch_magochi = no_image;
    ImageHandle img_catch_nenbutsudai = no_image;
    ImageHandle img_catch_kisu = no_image;
    ImageHandle img_catch_bera = no_image;
    ImageHandle img_catch_mejina = no_image;
    ImageHandle img_catch_maaji = no_image;
    ImageHandle img_catch_kichinu = no_image;
    ImageHandle img_catch_fugu = no_image;
    ImageHandle img_catch_kurodai = no_image;
    ImageHandle img_catch_sazae = no_image;
    ImageHandle img_catch_banana = no_image;
    ImageHandle img_catch_nagagutsu = no_image;
    ImageHandle img_catch_tawashi = no_image;
    std::array<ImageHandle, 12> img_wave = no_images<12>();
    ImageHandle img_depth_gauge = no_image;
    ImageHandle img_sinker_position = no_image;
    ImageHandle img_hit = no_image;
    std::array<ImageHandle, 5> img_unhooked = no_images<5>();
    ImageHandle img_landing_chance = no_image;
    std::array<ImageHandle, 12> img_digit = no_images<12>();
    ImageHandle img_lamp_off = no_image;
    ImageHandle img_lamp_blue = no_image;
    ImageHandle img_lamp_red = no_image;
    ImageHandle img_landing_method = no_image;
    ImageHandle img_concrete_back = no_image;
    ImageHandle img_cooler = no_image;
    ImageHandle img_congratulation = no_image;
    ImageHandle img_congratulation2 = no_image;
    ImageHandle img_restart_method = no_image;
    ImageHandle img_result_method = no_image;
    ImageHandle img_linebreak_method = no_image;
};

// Loads every fixed picture, in the order of the game's picture table, with load_image (and the
// digit strip with load_image_strip). A picture that fails to load keeps −1; nothing checks it.
void load_pictures(Kit& kit, GamePictures& pictures);

// The pictures with words, by file name in the res folder. Each is painted again in English into
// res/en under the same name, size and anchor points; a game that speaks English loads that one.
inline constexpr std::string_view worded_pictures[] = {
    "suishin.png",          "omoriichi.png",        "off.png",
    "blue_on.png",          "red_on.png",           "LandingChance.png",
    "SorryUnhooking!0.png", "SorryUnhooking!1.png", "SorryUnhooking!2.png",
    "SorryUnhooking!3.png", "SorryUnhooking!4.png", "landing_method.png",
    "linebreak_method.png", "Congratulation.png",   "Congratulation2.png",
    "restart_method.png",   "result_method.png",
};
// The file a picture of the res folder is loaded from in the language the game speaks.
std::string picture_in_language(std::string_view file);

// The digit strip: twelve cells of 20 × 40 side by side.
inline constexpr std::string_view digit_strip_file = "res\\number.bmp";
inline constexpr int digit_cells = 12;
inline constexpr int digit_cell_width = 20;
inline constexpr int digit_cell_height = 40;

}  // namespace kelvara
