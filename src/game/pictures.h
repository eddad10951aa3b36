#pragma once

// The handles of every fixed picture of the game, and their loading at start-up from the picture
// manifest. The fishing-spot picture is not here: it changes with the spot and lives in GameGlobals.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "game/picture_manifest.h"
#include "platform/painter.h"

namespace kelvara {

class Kit;  // start-up loads the pictures through it; nothing else here needs more than drawing

// The digit strip's cells, one handle each.
inline constexpr int digit_cells = manifest::digit_strip.cells.count;

template <std::size_t N>
constexpr std::array<ImageHandle, N> no_images() {
    std::array<ImageHandle, N> handles{};
    handles.fill(no_image);
    return handles;
}

// A picture's size in pixels; 0 × 0 for no picture.
struct PictureSize {
    int width = 0, height = 0;
};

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
    std::array<ImageHandle, digit_cells> img_digit = no_images<digit_cells>();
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
    ImageHandle img_book = no_image;
    ImageHandle img_book_method = no_image;
    ImageHandle img_book_back_method = no_image;
    ImageHandle img_book_prev = no_image;
    ImageHandle img_book_next = no_image;
    // A silhouette per catch picture but the big scorpionfish's, in the order of their codes.
    std::array<ImageHandle, 16> img_book_shadow = no_images<16>();

    // The size of every picture loaded, noted at start-up: an update that scales a picture needs its
    // size but has no painter to ask.
    std::map<ImageHandle, PictureSize> sizes;
    PictureSize size_of(ImageHandle image) const {
        const auto found = sizes.find(image);
        return found == sizes.end() ? PictureSize{} : found->second;
    }
};

// The fish book's silhouette of a catch not yet caught; the big scorpionfish has the scorpionfish's,
// as the two share a page. no_image for a code with no catch picture.
ImageHandle book_shadow(const GamePictures& pictures, SpeciesCode code);

// Loads every fixed picture of the manifest, in its order, with load_image (and a strip with
// load_image_strip), and notes the size of each. A picture that fails to load keeps −1; nothing
// checks it.
void load_pictures(Kit& kit, GamePictures& pictures);

// The file a picture of the res folder is loaded from in the language the game speaks: a picture
// with words comes from res\en\ when the game speaks English.
std::string picture_in_language(std::string_view file);

}  // namespace kelvara
