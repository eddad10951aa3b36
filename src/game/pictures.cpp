#include "game/pictures.h"

#include <span>
#include <string>

#include "game/catalogue.h"

namespace kelvara {
namespace {

using Field = ImageHandle GamePictures::*;
struct NamedPicture {
    std::string_view file;
    Field field;
};

// Single pictures, each table in loading order.
constexpr NamedPicture overlays[] = {
    {"res\\evening.png", &GamePictures::img_evening},
    {"res\\midnight.png", &GamePictures::img_midnight},
    {"res\\midnight_lighton.png", &GamePictures::img_midnight_lit},
};
constexpr NamedPicture gauges[] = {
    {"res\\suishin.png", &GamePictures::img_depth_gauge},
    {"res\\omoriichi.png", &GamePictures::img_sinker_position},
    {"res\\Hit.png", &GamePictures::img_hit},
};
constexpr NamedPicture lamps_and_screens[] = {
    {"res\\off.png", &GamePictures::img_lamp_off},
    {"res\\blue_on.png", &GamePictures::img_lamp_blue},
    {"res\\red_on.png", &GamePictures::img_lamp_red},
    {"res\\landing_method.png", &GamePictures::img_landing_method},
    {"res\\concrete_back.png", &GamePictures::img_concrete_back},
    {"res\\cooler.png", &GamePictures::img_cooler},
    {"res\\Congratulation.png", &GamePictures::img_congratulation},
    {"res\\Congratulation2.png", &GamePictures::img_congratulation2},
    {"res\\restart_method.png", &GamePictures::img_restart_method},
    {"res\\result_method.png", &GamePictures::img_result_method},
    {"res\\linebreak_method.png", &GamePictures::img_linebreak_method},
};

template <std::size_t N>
void load_numbered(Kit& kit, std::array<ImageHandle, N>& handles, std::string_view stem, std::string_view ext) {
    for (std::size_t i = 0; i < N; ++i)
        handles[i] = kit.load_image(std::string(stem) + std::to_string(i) + std::string(ext));
}

template <std::size_t N>
void load_named(Kit& kit, GamePictures& pictures, const NamedPicture (&table)[N]) {
    for (const auto& row : table) pictures.*row.field = kit.load_image(row.file);
}

void load_tackle(Kit& kit, std::span<ImageHandle> handles, std::span<const TackleRow> rows) {
    for (std::size_t i = 0; i < handles.size(); ++i) handles[i] = kit.load_image(rows[i].file);
}

}  // namespace

void load_pictures(Kit& kit, GamePictures& p) {
    load_numbered(kit, p.img_rod, "res\\rod", ".png");
    load_numbered(kit, p.img_reel, "res\\reel", ".png");
    load_numbered(kit, p.img_left_hand, "res\\lefthand", ".png");
    load_named(kit, p, overlays);
    static_assert(std::tuple_size_v<decltype(p.img_hook)> == std::tuple_size_v<decltype(hook_table)>);
    static_assert(std::tuple_size_v<decltype(p.img_sinker)> == std::tuple_size_v<decltype(sinker_table)>);
    load_tackle(kit, p.img_hook, hook_table);
    load_tackle(kit, p.img_sinker, sinker_table);
    for (const BaitRow& bait : bait_table) p.*bait.picture = kit.load_image(bait.file);
    for (const SpeciesCode code : catch_picture_load_order) {
        const SpeciesRow* species = find_species(code);
        p.*species->picture = kit.load_image(species->file);
    }
    load_numbered(kit, p.img_wave, "res\\wave", ".png");
    load_named(kit, p, gauges);
    load_numbered(kit, p.img_unhooked, "res\\SorryUnhooking!", ".png");
    p.img_landing_chance = kit.load_image("res\\LandingChance.png");
    kit.load_image_strip(digit_strip_file, digit_cells, digit_cells, 1, digit_cell_width, digit_cell_height,
                         p.img_digit.data());
    load_named(kit, p, lamps_and_screens);
}

}  // namespace kelvara
