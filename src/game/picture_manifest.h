#pragma once

// The game's fixed pictures: every file it opens at start-up, in the order it opens them, under the
// name it opens it by and at the size it is painted, and the icons painted with them. The game loads
// from these rows, the painter checks every picture it paints against them and the tests compare the
// painted folder with them, so a picture's name and size are written here and nowhere else. Nothing
// here needs more than the standard library and the codes: the painter, built apart from the game,
// reads it too.
//
// The fishing spots of background\ are not here: they change with the spot, and the player may add
// any.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "game/codes.h"

namespace kelvara::manifest {

// Whether a picture has words. Every picture with words is painted again in English, into res\en\,
// under the same name, at the same size and with the words in the same places, and a game that
// speaks English loads that one. Words are set on a panel that fills the picture, or float with
// transparency around them, where only the picture's edge would stop a word too long.
enum class Words { none, on_panel, floating };

// A strip the game cuts into `count` cells of width × height, `across` a row and `down` rows.
struct Cells {
    int count = 0;
    int across = 0, down = 0;
    int width = 0, height = 0;
};

struct Picture {
    std::string_view file;  // below the game folder, as the game opens it: "res\\rod0.png"
    int width = 0, height = 0;
    int code = 0;  // the bait, hook, sinker or catch it pictures (game/codes.h); 0 for the others
    Words words = Words::none;
    Cells cells = {};  // a strip only
};

// Each group in the order its pictures are loaded; the groups follow each other in the same order
// (startup_groups below). The order numbers the handles, so it never changes.

// clang-format off
inline constexpr std::array<Picture, 16> rod_pictures = {{
    {"res\\rod0.png",  640, 360}, {"res\\rod1.png",  640, 360}, {"res\\rod2.png",  640, 360},
    {"res\\rod3.png",  640, 360}, {"res\\rod4.png",  640, 360}, {"res\\rod5.png",  640, 360},
    {"res\\rod6.png",  640, 360}, {"res\\rod7.png",  640, 360}, {"res\\rod8.png",  640, 360},
    {"res\\rod9.png",  640, 360}, {"res\\rod10.png", 640, 360}, {"res\\rod11.png", 640, 360},
    {"res\\rod12.png", 640, 360}, {"res\\rod13.png", 640, 360}, {"res\\rod14.png", 640, 360},
    {"res\\rod15.png", 640, 360},
}};

inline constexpr std::array<Picture, 4> reel_pictures = {{
    {"res\\reel0.png", 640, 420}, {"res\\reel1.png", 640, 420},
    {"res\\reel2.png", 640, 420}, {"res\\reel3.png", 640, 420},
}};

inline constexpr std::array<Picture, 4> left_hand_pictures = {{
    {"res\\lefthand0.png", 640, 420}, {"res\\lefthand1.png", 640, 420},
    {"res\\lefthand2.png", 640, 420}, {"res\\lefthand3.png", 640, 420},
}};

// Laid over the whole screen at dusk and at night.
inline constexpr std::array<Picture, 3> overlay_pictures = {{
    {"res\\evening.png",          800, 750},
    {"res\\midnight.png",         800, 750},
    {"res\\midnight_lighton.png", 800, 750},
}};

// Hooks and sinkers by code, smallest first.
inline constexpr std::array<Picture, 5> hook_pictures = {{
    //  file              w   h   code
    {"res\\chinu1.png",   18, 36, hook_chinu1},
    {"res\\chinu2.png",   19, 40, hook_chinu2},
    {"res\\chinu3.png",   20, 43, hook_chinu3},
    {"res\\chinu4.png",   22, 47, hook_chinu4},
    {"res\\chinu5.png",   23, 51, hook_chinu5},
}};

inline constexpr std::array<Picture, 6> sinker_pictures = {{
    {"res\\B.png",        10, 10, sinker_b},
    {"res\\2B.png",       11, 11, sinker_2b},
    {"res\\3B.png",       11, 12, sinker_3b},
    {"res\\4B.png",       12, 13, sinker_4b},
    {"res\\5B.png",       12, 14, sinker_5b},
    {"res\\6B.png",       13, 15, sinker_6b},
}};

inline constexpr std::array<Picture, 11> bait_pictures = {{
    {"res\\aoisome.png",         44, 80, bait_aoisome},
    {"res\\kani.png",            44, 80, bait_kani},
    {"res\\sujiebi.png",         44, 80, bait_sujiebi},
    {"res\\okiami.png",          44, 80, bait_okiami},
    {"res\\kibinago.png",        44, 80, bait_kibinago},
    {"res\\karasugai.png",       44, 80, bait_karasugai},
    {"res\\funamushi.png",       44, 80, bait_funamushi},
    {"res\\dango.png",           44, 80, bait_dango},
    {"res\\bioesa.png",          44, 80, bait_bioesa},
    {"res\\softlure_green.png",  44, 80, bait_softlure_green},
    {"res\\softlure_orange.png", 44, 80, bait_softlure_orange},
}};

// Every species that can be caught and the junk, hanging from the line; the species that are never
// caught have no picture.
inline constexpr std::array<Picture, 17> catch_pictures = {{
    {"res\\mebaru.png",        266, 550, mebaru},
    {"res\\kasago.png",        233, 475, kasago},
    {"res\\kasagotokudai.png", 217, 550, kasagotokudai},
    {"res\\madai.png",         276, 750, madai},
    {"res\\magochi.png",       167, 750, magochi},
    {"res\\nenbutsudai.png",    95, 275, nenbutsudai},
    {"res\\kisu.png",          110, 475, kisu},
    {"res\\bera.png",          160, 400, bera},
    {"res\\mejina.png",        284, 550, mejina},
    {"res\\maaji.png",         111, 475, maaji},
    {"res\\kichinu.png",       390, 750, kichinu},
    {"res\\fugu.png",          110, 300, fugu},
    {"res\\kurodai.png",       259, 750, kurodai},
    {"res\\sazae.png",         133, 150, sazae},
    {"res\\banana.png",        170, 400, banana},
    {"res\\nagagutsu.png",     220, 400, nagagutsu},
    {"res\\tawashi.png",       170, 300, tawashi},
}};

// The splash of a fish at the surface, cell by cell.
inline constexpr std::array<Picture, 12> wave_pictures = {{
    {"res\\wave0.png", 152, 170}, {"res\\wave1.png",  152, 170}, {"res\\wave2.png",  152, 170},
    {"res\\wave3.png", 152, 170}, {"res\\wave4.png",  152, 170}, {"res\\wave5.png",  152, 170},
    {"res\\wave6.png", 152, 170}, {"res\\wave7.png",  152, 170}, {"res\\wave8.png",  152, 170},
    {"res\\wave9.png", 152, 170}, {"res\\wave10.png", 152, 170}, {"res\\wave11.png", 152, 170},
}};

// The depth panels and "HIT!".
inline constexpr std::array<Picture, 3> gauge_pictures = {{
    //  file               w    h   code  words
    {"res\\suishin.png",   198, 40, 0,    Words::on_panel},
    {"res\\omoriichi.png", 198, 40, 0,    Words::on_panel},
    {"res\\Hit.png",       190, 96},
}};

// A fish off the hook, cell by cell.
inline constexpr std::array<Picture, 5> unhooked_pictures = {{
    {"res\\SorryUnhooking!0.png", 190, 96, 0, Words::floating},
    {"res\\SorryUnhooking!1.png", 190, 96, 0, Words::floating},
    {"res\\SorryUnhooking!2.png", 190, 96, 0, Words::floating},
    {"res\\SorryUnhooking!3.png", 190, 96, 0, Words::floating},
    {"res\\SorryUnhooking!4.png", 190, 96, 0, Words::floating},
}};

inline constexpr std::array<Picture, 1> landing_chance_pictures = {{
    {"res\\LandingChance.png", 190, 96, 0, Words::floating},
}};

// The digits of the depth readouts and the fight seconds: 0 to 9, a blank sign and a minus.
inline constexpr Picture digit_strip = {"res\\number.bmp", 240, 40, 0, Words::none, {12, 12, 1, 20, 40}};
inline constexpr std::array<Picture, 1> digit_pictures = {digit_strip};

// The bait lamp, the help cards, and the catch screen and cooler view.
inline constexpr std::array<Picture, 11> screen_pictures = {{
    {"res\\off.png",              62,  22,  0, Words::on_panel},
    {"res\\blue_on.png",          62,  22,  0, Words::on_panel},
    {"res\\red_on.png",           62,  22,  0, Words::on_panel},
    {"res\\landing_method.png",   400, 116, 0, Words::on_panel},
    {"res\\concrete_back.png",    800, 750},
    {"res\\cooler.png",           800, 750},
    {"res\\Congratulation.png",   750, 130, 0, Words::floating},
    {"res\\Congratulation2.png",  750, 130, 0, Words::floating},
    {"res\\restart_method.png",   168, 58,  0, Words::on_panel},
    {"res\\result_method.png",    168, 58,  0, Words::on_panel},
    {"res\\linebreak_method.png", 400, 116, 0, Words::on_panel},
}};

// A silhouette of a catch picture, at that picture's size: the fish book shows it on the page of a
// catch not yet caught, where the catch picture will be once it is.
constexpr Picture silhouette_of(std::string_view file, int code) {
    for (const Picture& picture : catch_pictures)
        if (picture.code == code) return {file, picture.width, picture.height, code};
    return {file, 0, 0, code};
}

// The fish book: the open book on the concrete, its two key hints and page-turning arrows, then a
// silhouette for every catch picture but the big scorpionfish's, which shares the scorpionfish's
// page. The silhouettes follow the codes.
inline constexpr std::array<Picture, 21> book_pictures = {{
    {"res\\book.png",             800, 750},
    {"res\\book_method.png",      168, 58,  0, Words::on_panel},
    {"res\\book_back_method.png", 168, 58,  0, Words::on_panel},
    {"res\\book_prev.png",        64,  48},
    {"res\\book_next.png",        64,  48},
    silhouette_of("res\\book_shadow_mebaru.png",      mebaru),
    silhouette_of("res\\book_shadow_kasago.png",      kasago),
    silhouette_of("res\\book_shadow_kurodai.png",     kurodai),
    silhouette_of("res\\book_shadow_kichinu.png",     kichinu),
    silhouette_of("res\\book_shadow_madai.png",       madai),
    silhouette_of("res\\book_shadow_maaji.png",       maaji),
    silhouette_of("res\\book_shadow_mejina.png",      mejina),
    silhouette_of("res\\book_shadow_magochi.png",     magochi),
    silhouette_of("res\\book_shadow_nenbutsudai.png", nenbutsudai),
    silhouette_of("res\\book_shadow_kisu.png",        kisu),
    silhouette_of("res\\book_shadow_fugu.png",        fugu),
    silhouette_of("res\\book_shadow_bera.png",        bera),
    silhouette_of("res\\book_shadow_sazae.png",       sazae),
    silhouette_of("res\\book_shadow_banana.png",      banana),
    silhouette_of("res\\book_shadow_nagagutsu.png",   nagagutsu),
    silhouette_of("res\\book_shadow_tawashi.png",     tawashi),
}};

// The window icon, which the toolkit opens, and the sizes the desktop shows the game's icon at.
// Not loaded with the others.
inline constexpr std::array<Picture, 8> icon_pictures = {{
    {"res\\icon.png",                             256, 256},
    {"icons\\hicolor\\16x16\\apps\\kelvara.png",    16,  16},
    {"icons\\hicolor\\24x24\\apps\\kelvara.png",    24,  24},
    {"icons\\hicolor\\32x32\\apps\\kelvara.png",    32,  32},
    {"icons\\hicolor\\48x48\\apps\\kelvara.png",    48,  48},
    {"icons\\hicolor\\64x64\\apps\\kelvara.png",    64,  64},
    {"icons\\hicolor\\128x128\\apps\\kelvara.png", 128, 128},
    {"icons\\hicolor\\256x256\\apps\\kelvara.png", 256, 256},
}};
// clang-format on

enum class Group {
    rods,
    reels,
    left_hands,
    overlays,
    hooks,
    sinkers,
    baits,
    catches,
    waves,
    gauges,
    unhooked,
    landing_chance,
    digits,
    screens,
    book,
};

struct GroupRows {
    Group group;
    std::span<const Picture> pictures;
};

// The start-up loading order.
inline constexpr std::array<GroupRows, 15> startup_groups = {{
    {Group::rods, rod_pictures},
    {Group::reels, reel_pictures},
    {Group::left_hands, left_hand_pictures},
    {Group::overlays, overlay_pictures},
    {Group::hooks, hook_pictures},
    {Group::sinkers, sinker_pictures},
    {Group::baits, bait_pictures},
    {Group::catches, catch_pictures},
    {Group::waves, wave_pictures},
    {Group::gauges, gauge_pictures},
    {Group::unhooked, unhooked_pictures},
    {Group::landing_chance, landing_chance_pictures},
    {Group::digits, digit_pictures},
    {Group::screens, screen_pictures},
    {Group::book, book_pictures},
}};

// Every picture loaded at start-up, one after another in loading order.
inline constexpr std::size_t startup_count = [] {
    std::size_t count = 0;
    for (const GroupRows& group : startup_groups) count += group.pictures.size();
    return count;
}();
inline constexpr std::array<Picture, startup_count> startup_pictures = [] {
    std::array<Picture, startup_count> all{};
    std::size_t i = 0;
    for (const GroupRows& group : startup_groups)
        for (const Picture& picture : group.pictures) all[i++] = picture;
    return all;
}();

// The pictures with words, in loading order. (The iterator forms of the algorithms: the browser's
// standard library has no ranges algorithms.)
constexpr bool has_words(const Picture& p) { return p.words != Words::none; }
inline constexpr std::size_t worded_count = static_cast<std::size_t>(
    std::count_if(startup_pictures.begin(), startup_pictures.end(), has_words));
inline constexpr std::array<Picture, worded_count> worded_pictures = [] {
    std::array<Picture, worded_count> worded{};
    std::copy_if(startup_pictures.begin(), startup_pictures.end(), worded.begin(), has_words);
    return worded;
}();

// The row of a file, among the start-up pictures and the icons; nullptr for a file not here.
constexpr const Picture* find(std::string_view file) {
    for (const Picture& picture : startup_pictures)
        if (picture.file == file) return &picture;
    for (const Picture& picture : icon_pictures)
        if (picture.file == file) return &picture;
    return nullptr;
}

// Japanese, the game's own, is in res\; the English twins of the pictures with words in res\en\.
inline constexpr std::string_view picture_folder = "res\\";
inline constexpr std::string_view english_folder = "res\\en\\";

// "res\\suishin.png" → "res\\en\\suishin.png".
inline std::string in_english(std::string_view file) {
    return std::string(english_folder) + std::string(file.substr(picture_folder.size()));
}

// A file below the game folder as a path on this system, with '/' between folders.
inline std::string as_path(std::string_view file) {
    std::string path(file);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace kelvara::manifest
