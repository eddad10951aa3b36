/*
 * Turns a bait, hook, sinker or species code into its table row, and the row into a text, a
 * picture handle or a size. The tables are constant and hold member pointers instead of image
 * handles, so a handle is read from the GamePictures passed in at the moment of the call. The
 * typed finders share one search that returns a null row for an unknown code, and the text,
 * picture and size functions each turn that null into their own fallback. Nothing here keeps state
 * between calls.
 */
#include "game/catalogue.h"

#include <algorithm>

#include "platform/language.h"

namespace kelvara {

using P = GamePictures;

// The row count is part of the type, here and in the header. Raising it without adding a row still
// compiles and leaves a zeroed row at the end, with code 0 and empty texts.
const std::array<BaitRow, 11> bait_table = {{
    {bait_aoisome, command::bait_aoisome, N_("アオイソメ"), N_("アオイソメ"), &P::img_bait_aoisome},
    {bait_kani, command::bait_kani, N_("カニ"), N_("カニ"), &P::img_bait_kani},
    {bait_sujiebi, command::bait_sujiebi, N_("スジエビ"), N_("スジエビ"), &P::img_bait_sujiebi},
    {bait_okiami, command::bait_okiami, N_("オキアミ"), N_("オキアミ"), &P::img_bait_okiami},
    {bait_kibinago, command::bait_kibinago, N_("キビナゴ"), N_("キビナゴ"), &P::img_bait_kibinago},
    {bait_karasugai, command::bait_karasugai, N_("カラス貝"), N_("カラス貝"), &P::img_bait_karasugai},
    {bait_funamushi, command::bait_funamushi, N_("フナムシ"), N_("フナムシ"), &P::img_bait_funamushi},
    {bait_dango, command::bait_dango, N_("ダンゴ"), N_("ダンゴ"), &P::img_bait_dango},
    {bait_bioesa, command::bait_bioesa, N_("バイオエサ"), N_("バイオエサ"), &P::img_bait_bioesa},
    // The orange lure's catch-screen name has always lacked "蛍光"; players know it that way.
    {bait_softlure_green, command::bait_softlure_green, N_("ソフトルアー(蛍光グリーン)"),
     N_("ソフトルアー(蛍光グリーン)"), &P::img_bait_softlure_green},
    {bait_softlure_orange, command::bait_softlure_orange, N_("ソフトルアー(蛍光オレンジ)"),
     N_("ソフトルアー(オレンジ)"), &P::img_bait_softlure_orange},
}};

// Order matters beyond lookup: catalogue_picture indexes img_hook by the distance from hook_first,
// and start_bite_sequence adds that same distance as seconds of waiting.
const std::array<TackleRow, 5> hook_table = {{
    {hook_chinu1, command::hook_chinu1, N_("チヌ鈎１号")},
    {hook_chinu2, command::hook_chinu2, N_("チヌ鈎２号")},
    {hook_chinu3, command::hook_chinu3, N_("チヌ鈎３号")},
    {hook_chinu4, command::hook_chinu4, N_("チヌ鈎４号")},
    {hook_chinu5, command::hook_chinu5, N_("チヌ鈎５号")},
}};

// As with the hooks, the distance from sinker_first picks the image and lengthens the wait for a
// bite, so a new sinker belongs where its weight puts it.
const std::array<TackleRow, 6> sinker_table = {{
    {sinker_b, command::sinker_b, N_("ガン玉Ｂ")},
    {sinker_2b, command::sinker_2b, N_("ガン玉２Ｂ")},
    {sinker_3b, command::sinker_3b, N_("ガン玉３Ｂ")},
    {sinker_4b, command::sinker_4b, N_("ガン玉４Ｂ")},
    {sinker_5b, command::sinker_5b, N_("ガン玉５Ｂ")},
    {sinker_6b, command::sinker_6b, N_("ガン玉６Ｂ")},
}};

// Picture and size are independent columns. The last three rows have a picture but 0 × 0, so
// catalogue_picture finds an image for them while placement_size returns nothing. kasagotokudai
// shares its name with kasago and has no count line, so a name alone does not identify a row.
const std::array<SpeciesRow, 24> species_table = {{
    // clang-format off
    // code         name                count line              picture                      w × h
    {mebaru,        N_("メバル"),       N_("メバル　%d"),       &P::img_catch_mebaru,        266, 550},
    {kasago,        N_("カサゴ"),       N_("カサゴ　%d"),       &P::img_catch_kasago,        233, 475},
    {kasagotokudai, N_("カサゴ"),       "",                     &P::img_catch_kasagotokudai, 217, 550},
    {kurodai,       N_("クロダイ"),     N_("クロダイ　%d"),     &P::img_catch_kurodai,       259, 750},
    {kichinu,       N_("キチヌ"),       N_("キチヌ　%d"),       &P::img_catch_kichinu,       390, 750},
    {madai,         N_("マダイ"),       N_("マダイ　%d"),       &P::img_catch_madai,         276, 750},
    {maaji,         N_("マアジ"),       N_("マアジ　%d"),       &P::img_catch_maaji,         111, 475},
    {mejina,        N_("メジナ"),       N_("メジナ　%d"),       &P::img_catch_mejina,        284, 550},
    {magochi,       N_("マゴチ"),       N_("マゴチ　%d"),       &P::img_catch_magochi,       167, 750},
    {bora,          N_("ボ ラ"),        N_("ボラ　%d"),         nullptr,                       0,   0},
    {nenbutsudai,   N_("ネンブツダイ"), N_("ネンブツダイ　%d"), &P::img_catch_nenbutsudai,    95, 275},
    {gonzui,        N_("ゴンズイ"),     N_("ゴンズイ　%d"),     nullptr,                       0,   0},
    {haokoze,       N_("ハオコゼ"),     N_("ハオコゼ　%d"),     nullptr,                       0,   0},
    {kisu,          N_("キ ス"),        N_("キス　%d"),         &P::img_catch_kisu,          110, 475},
    {karei,         N_("カレイ"),       N_("カレイ　%d"),       nullptr,                       0,   0},
    {fugu,          N_("フ グ"),        N_("フグ　%d"),         &P::img_catch_fugu,          110, 300},
    {bera,          N_("ベ ラ"),        N_("ベラ　%d"),         &P::img_catch_bera,          160, 400},
    {suzuki,        N_("スズキ"),       N_("スズキ　%d"),       nullptr,                       0,   0},
    {soi,           N_("ソ イ"),        N_("ソイ　%d"),         nullptr,                       0,   0},
    {aigo,          N_("アイゴ"),       N_("アイゴ　%d"),       nullptr,                       0,   0},
    {sazae,         N_("サザエ"),       N_("サザエ　%d"),       &P::img_catch_sazae,         133, 150},
    {banana,        N_("バナナの皮"),   "",                     &P::img_catch_banana,          0,   0},
    {nagagutsu,     N_("長靴"),         "",                     &P::img_catch_nagagutsu,       0,   0},
    {tawashi,       N_("タワシ"),       "",                     &P::img_catch_tawashi,         0,   0},
    // clang-format on
}};

// load_settings accepts a stored time from time_day to time_auto_cycle, the first and last rows
// here; a mode added outside that span would be ignored at the next start.
const std::array<TimeRow, 6> time_table = {{
    {time_day, command::time_day, N_("日中")},
    {time_dusk, command::time_dusk, N_("薄暮時")},
    {time_night, command::time_night, N_("夜(電灯なし)")},
    {time_night_lamp, command::time_night_lamp, N_("夜(電灯あり)")},
    {time_auto_clock, command::time_auto_clock, N_("自動１(現在時刻に同期)")},
    {time_auto_cycle, command::time_auto_cycle, N_("自動２(30分サイクル)")},
}};

namespace {

// The tables are in code order and most have no gaps, so the row where the code would stand is tried
// first; the frame looks codes up several times a tick.
template <typename Row, std::size_t N>
const Row* find_row(const std::array<Row, N>& table, int code) {
    // Widened before subtracting so that an extreme code cannot overflow int. With a first code of
    // 100, code 103 gives 3 and code 99 gives −1.
    const long long at = static_cast<long long>(code) - table.front().code;
    // The bounds are tested before the row is read, and the row's own code must still match,
    // because after a gap the computed position holds a different row.
    if (at >= 0 && at < static_cast<long long>(N) && table[static_cast<std::size_t>(at)].code == code)
        return &table[static_cast<std::size_t>(at)];
    // Reached for codes that stand after a gap and for codes not in the table; the latter cost a
    // full scan before the null result.
    const auto row = std::find_if(table.begin(), table.end(), [code](const Row& r) { return r.code == code; });
    return row == table.end() ? nullptr : &*row;
}

}  // namespace

// The pointer leads into the constant table, so callers may keep it, but must test it:
// end_bite_sequence sets the bait to none when it is stolen.
const BaitRow* find_bait(BaitCode code) { return find_row(bait_table, code); }
const TackleRow* find_hook(HookCode code) { return find_row(hook_table, code); }
const TackleRow* find_sinker(SinkerCode code) { return find_row(sinker_table, code); }
const SpeciesRow* find_species(SpeciesCode code) { return find_row(species_table, code); }

// Tries baits, hooks, sinkers and then species; the first group that claims the code decides, so
// the code ranges must not overlap.
ImageHandle catalogue_picture(const GamePictures& pictures, int code) {
    // No null test on the member pointer, since each bait row names a picture; a bait row without
    // one would need the test the species get.
    if (const BaitRow* bait = find_bait(code)) return pictures.*bait->picture;
    if (code >= hook_first && code <= hook_last) return pictures.img_hook[code - hook_first];
    if (code >= sinker_first && code <= sinker_last) return pictures.img_sinker[code - sinker_first];
    // Rows with a nullptr picture fall through to no_image; applying a null member pointer would
    // be undefined behaviour.
    if (const SpeciesRow* species = find_species(code); species && species->picture)
        return pictures.*species->picture;
    return no_image;
}

// Uses the catch-screen text, which differs from the menu text for the orange lure.
std::string_view bait_text(BaitCode code) {
    const BaitRow* row = find_bait(code);
    return row ? row->screen_text : N_("なし");
}

std::string_view hook_text(HookCode code) {
    const TackleRow* row = find_hook(code);
    return row ? row->text : "";
}

std::string_view sinker_text(SinkerCode code) {
    const TackleRow* row = find_sinker(code);
    return row ? row->text : N_("なし");
}

std::string_view species_name(SpeciesCode code) {
    const SpeciesRow* row = find_species(code);
    return row ? row->name : "";
}

// A zero height marks a row without a size, so a caller never receives 0 × 0. For example mebaru
// gives 266 × 550, while nagagutsu and an unknown code both give nullopt.
std::optional<PictureSize> placement_size(SpeciesCode code) {
    const SpeciesRow* row = find_species(code);
    if (!row || row->picture_height == 0) return std::nullopt;
    return PictureSize{row->picture_width, row->picture_height};
}

}  // namespace kelvara
