#include "game/catalogue.h"

#include <algorithm>

#include "platform/language.h"

namespace kelvara {

using P = GamePictures;

const std::array<BaitRow, 11> bait_table = {{
    {10001, 40003, N_("アオイソメ"), N_("アオイソメ"), &P::img_bait_aoisome},
    {10002, 40004, N_("カニ"), N_("カニ"), &P::img_bait_kani},
    {10003, 40005, N_("スジエビ"), N_("スジエビ"), &P::img_bait_sujiebi},
    {10004, 40006, N_("オキアミ"), N_("オキアミ"), &P::img_bait_okiami},
    {10005, 40007, N_("キビナゴ"), N_("キビナゴ"), &P::img_bait_kibinago},
    {10006, 40008, N_("カラス貝"), N_("カラス貝"), &P::img_bait_karasugai},
    {10007, 40009, N_("フナムシ"), N_("フナムシ"), &P::img_bait_funamushi},
    {10008, 40010, N_("ダンゴ"), N_("ダンゴ"), &P::img_bait_dango},
    {10009, 40011, N_("バイオエサ"), N_("バイオエサ"), &P::img_bait_bioesa},
    // The orange lure's catch-screen name has always lacked "蛍光"; players know it that way.
    {10010, 40012, N_("ソフトルアー(蛍光グリーン)"), N_("ソフトルアー(蛍光グリーン)"), &P::img_bait_softlure_green},
    {10011, 40013, N_("ソフトルアー(蛍光オレンジ)"), N_("ソフトルアー(オレンジ)"), &P::img_bait_softlure_orange},
}};

const std::array<TackleRow, 5> hook_table = {{
    {20001, 40014, N_("チヌ鈎１号")},
    {20002, 40015, N_("チヌ鈎２号")},
    {20003, 40016, N_("チヌ鈎３号")},
    {20004, 40017, N_("チヌ鈎４号")},
    {20005, 40018, N_("チヌ鈎５号")},
}};

const std::array<TackleRow, 6> sinker_table = {{
    {30001, 40019, N_("ガン玉Ｂ")},
    {30002, 40020, N_("ガン玉２Ｂ")},
    {30003, 40021, N_("ガン玉３Ｂ")},
    {30004, 40022, N_("ガン玉４Ｂ")},
    {30005, 40023, N_("ガン玉５Ｂ")},
    {30006, 40024, N_("ガン玉６Ｂ")},
}};

const std::array<SpeciesRow, 24> species_table = {{
    //  code   name              count line            picture                        w × h
    {50001, N_("メバル"), N_("メバル　%d"), &P::img_catch_mebaru, 266, 550},
    {50002, N_("カサゴ"), N_("カサゴ　%d"), &P::img_catch_kasago, 233, 475},
    {50003, N_("カサゴ"), "", &P::img_catch_kasagotokudai, 217, 550},
    {50004, N_("クロダイ"), N_("クロダイ　%d"), &P::img_catch_kurodai, 259, 750},
    {50005, N_("キチヌ"), N_("キチヌ　%d"), &P::img_catch_kichinu, 390, 750},
    {50006, N_("マダイ"), N_("マダイ　%d"), &P::img_catch_madai, 276, 750},
    {50007, N_("マアジ"), N_("マアジ　%d"), &P::img_catch_maaji, 111, 475},
    {50008, N_("メジナ"), N_("メジナ　%d"), &P::img_catch_mejina, 284, 550},
    {50009, N_("マゴチ"), N_("マゴチ　%d"), &P::img_catch_magochi, 167, 750},
    {50010, N_("ボ ラ"), N_("ボラ　%d"), nullptr, 0, 0},
    {50011, N_("ネンブツダイ"), N_("ネンブツダイ　%d"), &P::img_catch_nenbutsudai, 95, 275},
    {50012, N_("ゴンズイ"), N_("ゴンズイ　%d"), nullptr, 0, 0},
    {50013, N_("ハオコゼ"), N_("ハオコゼ　%d"), nullptr, 0, 0},
    {50014, N_("キ ス"), N_("キス　%d"), &P::img_catch_kisu, 110, 475},
    {50015, N_("カレイ"), N_("カレイ　%d"), nullptr, 0, 0},
    {50016, N_("フ グ"), N_("フグ　%d"), &P::img_catch_fugu, 110, 300},
    {50017, N_("ベ ラ"), N_("ベラ　%d"), &P::img_catch_bera, 160, 400},
    {50018, N_("スズキ"), N_("スズキ　%d"), nullptr, 0, 0},
    {50019, N_("ソ イ"), N_("ソイ　%d"), nullptr, 0, 0},
    {50020, N_("アイゴ"), N_("アイゴ　%d"), nullptr, 0, 0},
    {50021, N_("サザエ"), N_("サザエ　%d"), &P::img_catch_sazae, 133, 150},
    {60001, N_("バナナの皮"), "", &P::img_catch_banana, 0, 0},
    {60002, N_("長靴"), "", &P::img_catch_nagagutsu, 0, 0},
    {60003, N_("タワシ"), "", &P::img_catch_tawashi, 0, 0},
}};

const std::array<TimeRow, 6> time_table = {{
    {200001, 40039, N_("日中")},
    {200002, 40040, N_("薄暮時")},
    {200003, 40041, N_("夜(電灯なし)")},
    {200004, 40042, N_("夜(電灯あり)")},
    {200005, 40043, N_("自動１(現在時刻に同期)")},
    {200006, 40044, N_("自動２(30分サイクル)")},
}};

namespace {

// The tables are in code order and most have no gaps, so the row where the code would stand is tried
// first; the frame looks codes up several times a tick.
template <typename Row, std::size_t N>
const Row* find_row(const std::array<Row, N>& table, int code) {
    const long long at = static_cast<long long>(code) - table.front().code;
    if (at >= 0 && at < static_cast<long long>(N) && table[static_cast<std::size_t>(at)].code == code)
        return &table[static_cast<std::size_t>(at)];
    const auto row = std::find_if(table.begin(), table.end(), [code](const Row& r) { return r.code == code; });
    return row == table.end() ? nullptr : &*row;
}

}  // namespace

const BaitRow* find_bait(BaitCode code) { return find_row(bait_table, code); }
const TackleRow* find_hook(HookCode code) { return find_row(hook_table, code); }
const TackleRow* find_sinker(SinkerCode code) { return find_row(sinker_table, code); }
const SpeciesRow* find_species(SpeciesCode code) { return find_row(species_table, code); }

ImageHandle catalogue_picture(const GamePictures& pictures, int code) {
    if (const BaitRow* bait = find_bait(code)) return pictures.*bait->picture;
    if (code >= hook_first && code <= hook_last) return pictures.img_hook[code - hook_first];
    if (code >= sinker_first && code <= sinker_last) return pictures.img_sinker[code - sinker_first];
    if (const SpeciesRow* species = find_species(code); species && species->picture)
        return pictures.*species->picture;
    return no_image;
}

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

std::optional<PictureSize> placement_size(SpeciesCode code) {
    const SpeciesRow* row = find_species(code);
    if (!row || row->picture_height == 0) return std::nullopt;
    return PictureSize{row->picture_width, row->picture_height};
}

}  // namespace kelvara
