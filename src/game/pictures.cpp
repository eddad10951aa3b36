#include "game/pictures.h"

#include <span>
#include <string>
#include <vector>

#include "game/catalogue.h"
#include "platform/language.h"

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

// The single pictures in loading order, each with the handle it fills; the digit strip, loaded at
// its place among them, is the row without a handle.
struct Load {
    std::string file;
    ImageHandle* handle;
};

template <std::size_t N>
void add_numbered(std::vector<Load>& loads, std::array<ImageHandle, N>& handles, std::string_view stem,
                  std::string_view ext) {
    for (std::size_t i = 0; i < N; ++i)
        loads.push_back({std::string(stem) + std::to_string(i) + std::string(ext), &handles[i]});
}

template <std::size_t N>
void add_named(std::vector<Load>& loads, GamePictures& pictures, const NamedPicture (&table)[N]) {
    for (const auto& row : table) loads.push_back({std::string(row.file), &(pictures.*row.field)});
}

void add_tackle(std::vector<Load>& loads, std::span<ImageHandle> handles, std::span<const TackleRow> rows) {
    for (std::size_t i = 0; i < handles.size(); ++i) loads.push_back({std::string(rows[i].file), &handles[i]});
}

std::vector<Load> picture_loads(GamePictures& p) {
    std::vector<Load> loads;
    add_numbered(loads, p.img_rod, "res\\rod", ".png");
    add_numbered(loads, p.img_reel, "res\\reel", ".png");
    add_numbered(loads, p.img_left_hand, "res\\lefthand", ".png");
    add_named(loads, p, overlays);
    static_assert(std::tuple_size_v<decltype(p.img_hook)> == std::tuple_size_v<decltype(hook_table)>);
    static_assert(std::tuple_size_v<decltype(p.img_sinker)> == std::tuple_size_v<decltype(sinker_table)>);
    add_tackle(loads, p.img_hook, hook_table);
    add_tackle(loads, p.img_sinker, sinker_table);
    for (const BaitRow& bait : bait_table) loads.push_back({std::string(bait.file), &(p.*bait.picture)});
    for (const SpeciesCode code : catch_picture_load_order) {
        const SpeciesRow* species = find_species(code);
        loads.push_back({std::string(species->file), &(p.*species->picture)});
    }
    add_numbered(loads, p.img_wave, "res\\wave", ".png");
    add_named(loads, p, gauges);
    add_numbered(loads, p.img_unhooked, "res\\SorryUnhooking!", ".png");
    loads.push_back({"res\\LandingChance.png", &p.img_landing_chance});
    loads.push_back({std::string(digit_strip_file), nullptr});
    add_named(loads, p, lamps_and_screens);
    for (Load& load : loads) load.file = picture_in_language(load.file);
    return loads;
}

}  // namespace

std::string picture_in_language(std::string_view file) {
    constexpr std::string_view folder = "res\\";
    if (spoken_language() != Language::english || file.substr(0, folder.size()) != folder) return std::string(file);
    const std::string_view name = file.substr(folder.size());
    for (const std::string_view worded : worded_pictures)
        if (name == worded) return "res\\en\\" + std::string(name);
    return std::string(file);
}

void load_pictures(Kit& kit, GamePictures& p) {
    const std::vector<Load> loads = picture_loads(p);
    std::vector<std::string> singles;
    for (const Load& load : loads)
        if (load.handle) singles.push_back(load.file);
    kit.decode_ahead(singles);
    for (const Load& load : loads) {
        if (load.handle)
            *load.handle = kit.load_image(load.file);
        else
            kit.load_image_strip(load.file, digit_cells, digit_cells, 1, digit_cell_width, digit_cell_height,
                                 p.img_digit.data());
    }
}

}  // namespace kelvara
