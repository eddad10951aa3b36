#pragma once

// The one table of codes: every bait, hook, sinker, catch and fishing time with the menu command that
// selects it, the Japanese text the menu and the screens show, and the picture drawn for it. Other
// subsystems decide what a code does; here only its identity is fixed.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/codes.h"
#include "game/pictures.h"

namespace kelvara {

struct BaitRow {
    BaitCode code;
    MenuCommand command;
    std::string_view menu_text;
    std::string_view screen_text;  // on the catch screen
    ImageHandle GamePictures::*picture;
};

// Hooks and sinkers: picture k of img_hook / img_sinker belongs to row k.
struct TackleRow {
    int code;
    MenuCommand command;
    std::string_view text;  // in the menu and on the catch screen
};

struct SpeciesRow {
    SpeciesCode code;
    std::string_view name;        // on the catch screen and as the biggest catch
    std::string_view count_line;  // the cooler's count line ("%d" the count); empty when not counted alone
    ImageHandle GamePictures::*picture;  // nullptr for the species that are never caught
    int picture_width, picture_height;  // the size the cooler placement assumes; 0 × 0 when unlogged
};

struct TimeRow {
    TimeOfDayMode code;
    MenuCommand command;
    std::string_view menu_text;
};

extern const std::array<BaitRow, 11> bait_table;
extern const std::array<TackleRow, 5> hook_table;
extern const std::array<TackleRow, 6> sinker_table;
extern const std::array<SpeciesRow, 24> species_table;
extern const std::array<TimeRow, 6> time_table;

// The row of a table that a menu command selects; nullptr when the command is not one of its rows.
template <typename Row, std::size_t N>
const Row* row_for_command(const std::array<Row, N>& table, MenuCommand command) {
    for (const Row& row : table)
        if (row.command == command) return &row;
    return nullptr;
}

const BaitRow* find_bait(BaitCode code);
const TackleRow* find_hook(HookCode code);
const TackleRow* find_sinker(SinkerCode code);
const SpeciesRow* find_species(SpeciesCode code);

// The picture of a bait, hook, sinker or species code; −1 for −1, for the species that are never
// caught, and for any other code.
ImageHandle catalogue_picture(const GamePictures& pictures, int code);

// Catch-screen texts. No bait and no sinker both read "なし"; a missing hook has no text.
std::string_view bait_text(BaitCode code);
std::string_view hook_text(HookCode code);
std::string_view sinker_text(SinkerCode code);
// The name of a species or junk; empty for a code outside the catalogue.
std::string_view species_name(SpeciesCode code);

// The picture size the cooler placement uses, for the codes that can reach the catch log.
std::optional<PictureSize> placement_size(SpeciesCode code);

}  // namespace kelvara
