/*
 * Turns the manifest's rows into handles in GamePictures at start-up, and later finds a silhouette
 * by catch code. load_pictures first has picture_loads flatten the groups into one list, where
 * handles_of picks each row's destination and picture_in_language its file, then loads that list
 * from front to back. Rows and handles are matched mostly by position, so the compile-time checks
 * here compare table lengths and code order before any index is used. The size of each loaded
 * image goes into the same GamePictures, keyed by its handle.
 */
#include "game/pictures.h"

#include <algorithm>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "game/catalogue.h"
#include "platform/kit.h"
#include "platform/language.h"

namespace kelvara {
namespace {

using P = GamePictures;
using Field = ImageHandle P::*;

// The handles of the single pictures, row by row beside their group of the manifest.
constexpr Field overlay_fields[] = {&P::img_evening, &P::img_midnight, &P::img_midnight_lit};
constexpr Field gauge_fields[] = {&P::img_depth_gauge, &P::img_sinker_position, &P::img_hit};
constexpr Field landing_chance_fields[] = {&P::img_landing_chance};
constexpr Field screen_fields[] = {
    &P::img_lamp_off,       &P::img_lamp_blue,     &P::img_lamp_red,         &P::img_landing_method,
    &P::img_concrete_back,  &P::img_cooler,        &P::img_congratulation,   &P::img_congratulation2,
    &P::img_restart_method, &P::img_result_method, &P::img_linebreak_method,
};
// The fish book's own pictures, then its silhouettes one to one with img_book_shadow.
constexpr Field book_fields[] = {
    &P::img_book, &P::img_book_method, &P::img_book_back_method, &P::img_book_prev, &P::img_book_next,
};
// The manifest's 21 book rows less the 5 named above leave 16, so row 5 there is row 0 here.
constexpr std::span<const manifest::Picture> book_shadow_rows =
    std::span(manifest::book_pictures).subspan(std::size(book_fields));
// handles_of indexes these tables with the manifest's row number and no bounds check, so a row
// added without its field has to stop the build.
static_assert(std::size(overlay_fields) == manifest::overlay_pictures.size());
static_assert(std::size(gauge_fields) == manifest::gauge_pictures.size());
static_assert(std::size(landing_chance_fields) == manifest::landing_chance_pictures.size());
static_assert(std::size(screen_fields) == manifest::screen_pictures.size());

// The numbered pictures fill their handle arrays one to one.
static_assert(std::tuple_size_v<decltype(P::img_rod)> == manifest::rod_pictures.size());
static_assert(std::tuple_size_v<decltype(P::img_reel)> == manifest::reel_pictures.size());
static_assert(std::tuple_size_v<decltype(P::img_left_hand)> == manifest::left_hand_pictures.size());
static_assert(std::tuple_size_v<decltype(P::img_hook)> == manifest::hook_pictures.size());
static_assert(std::tuple_size_v<decltype(P::img_sinker)> == manifest::sinker_pictures.size());
static_assert(std::tuple_size_v<decltype(P::img_wave)> == manifest::wave_pictures.size());
static_assert(std::tuple_size_v<decltype(P::img_unhooked)> == manifest::unhooked_pictures.size());
static_assert(std::tuple_size_v<decltype(P::img_book_shadow)> == book_shadow_rows.size());

// Every catch picture has its silhouette, once, but the big scorpionfish's, every silhouette is of a
// catch picture, and they follow the codes, as img_book_shadow says: book_shadow finds a catch's
// by its code.
constexpr bool one_silhouette_per_catch() {
    for (std::size_t k = 0; k < book_shadow_rows.size(); ++k) {
        const manifest::Picture& shadow = book_shadow_rows[k];
        // Width 0 is what silhouette_of returns when no catch picture has the code, so a wrong
        // code in the book's rows ends here.
        if (shadow.width == 0 || shadow.code == kasagotokudai) return false;
        // Strictly rising codes also rule out the same code twice.
        if (k > 0 && shadow.code <= book_shadow_rows[k - 1].code) return false;
    }
    for (const manifest::Picture& catch_picture : manifest::catch_pictures) {
        const auto shadows =
            std::count_if(book_shadow_rows.begin(), book_shadow_rows.end(),
                          [&](const manifest::Picture& s) { return s.code == catch_picture.code; });
        if (shadows != (catch_picture.code == kasagotokudai ? 0 : 1)) return false;
    }
    return true;
}
static_assert(one_silhouette_per_catch());

// Picture k of img_hook and img_sinker belongs to the k-th code of its family.
constexpr bool in_code_order(std::span<const manifest::Picture> rows, int first) {
    // No gaps, swaps or repeats pass: row 3 of the sinkers, 4B, must have the code sinker_first +
    // 3.
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].code != first + static_cast<int>(k)) return false;
    return true;
}
static_assert(in_code_order(manifest::hook_pictures, hook_first));
static_assert(in_code_order(manifest::sinker_pictures, sinker_first));

// Where row k of a group is loaded to: its handle, or for a strip the first of its cells' handles.
ImageHandle* handles_of(P& p, manifest::Group group, std::size_t k, const manifest::Picture& picture) {
    using manifest::Group;
    switch (group) {
        case Group::rods: return &p.img_rod[k];
        case Group::reels: return &p.img_reel[k];
        case Group::left_hands: return &p.img_left_hand[k];
        case Group::overlays: return &(p.*overlay_fields[k]);
        case Group::hooks: return &p.img_hook[k];
        case Group::sinkers: return &p.img_sinker[k];
        // Baits and catches are placed by code through the catalogue, not by k, so their rows may
        // stand in any order, but each code must have a catalogue entry.
        case Group::baits: return &(p.*find_bait(picture.code)->picture);
        case Group::catches: return &(p.*find_species(picture.code)->picture);
        case Group::waves: return &p.img_wave[k];
        case Group::gauges: return &(p.*gauge_fields[k]);
        case Group::unhooked: return &p.img_unhooked[k];
        case Group::landing_chance: return &(p.*landing_chance_fields[k]);
        // The group has a single row, whose 12 cells fill the array from its first element.
        case Group::digits: return p.img_digit.data();
        case Group::screens: return &(p.*screen_fields[k]);
        case Group::book:
            // Row 4 is still a named field, img_book_next; row 5 goes to img_book_shadow[0] and
            // row 20 to img_book_shadow[15].
            return k < std::size(book_fields) ? &(p.*book_fields[k])
                                              : &p.img_book_shadow[k - std::size(book_fields)];
    }
    return nullptr;
}

// One pending load. The handles pointer leads into the caller's GamePictures and owns nothing, so
// that object must stay in place until the list is used up.
struct Load {
    std::string file;
    ImageHandle* handles;
    manifest::Cells cells;
};

std::vector<Load> picture_loads(P& p) {
    std::vector<Load> loads;
    for (const manifest::GroupRows& group : manifest::startup_groups) {
        for (std::size_t k = 0; k < group.pictures.size(); ++k) {
            const manifest::Picture& picture = group.pictures[k];
            loads.push_back(
                {picture_in_language(picture.file), handles_of(p, group.group, k, picture), picture.cells});
        }
    }
    return loads;
}

}  // namespace

ImageHandle book_shadow(const GamePictures& p, SpeciesCode code) {
    // The compile-time check keeps this code out of the silhouette rows, so without the swap the
    // search would find nothing.
    if (code == kasagotokudai) code = kasago;
    for (std::size_t k = 0; k < book_shadow_rows.size(); ++k)
        if (book_shadow_rows[k].code == code) return p.img_book_shadow[k];
    return no_image;
}

std::string picture_in_language(std::string_view file) {
    if (spoken_language() != Language::english || !file.starts_with(manifest::picture_folder))
        return std::string(file);
    const manifest::Picture* picture = manifest::find(file);
    // A file the manifest doesn't list gives a null row and keeps its name, as does a wordless
    // one: in English res\suishin.png changes folder, res\rod0.png doesn't.
    if (picture && picture->words != manifest::Words::none) return manifest::in_english(file);
    return std::string(file);
}

void load_pictures(Kit& kit, P& p) {
    const std::vector<Load> loads = picture_loads(p);
    std::vector<std::string> singles;
    // A cell count of 0 marks a plain picture; strips are left out of this batch and only go
    // through load_image_strip below.
    for (const Load& load : loads)
        if (load.cells.count == 0) singles.push_back(load.file);
    kit.decode_ahead(singles);
    for (const Load& load : loads) {
        const manifest::Cells& c = load.cells;
        if (c.count == 0)
            *load.handles = kit.load_image(load.file);
        else
            kit.load_image_strip(load.file, c.count, c.across, c.down, c.width, c.height, load.handles);
        // A plain picture has count 0 but still one handle to measure; the digit strip has 12.
        for (int i = 0; i < std::max(c.count, 1); ++i) {
            const ImageHandle image = load.handles[i];
            PictureSize size;
            // An image that failed to load or to report its size gets no entry, and size_of then
            // answers 0 × 0.
            if (image != no_image && kit.image_size(image, size.width, size.height) == 0) p.sizes[image] = size;
        }
    }
}

}  // namespace kelvara
