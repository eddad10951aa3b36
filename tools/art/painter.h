#pragma once

// The pictures the game loads, and the painters that make them. Every painter appends its pictures
// to the list under the file names the game opens, relative to the game folder; before anything is
// written, the list is held against the picture manifest (game/picture_manifest.h), which has the
// name and size of every picture the game opens.

#include "canvas.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara::art {

enum class FileKind { png, jpeg, bmp };

struct Picture {
    std::string path;  // relative to the game folder, e.g. "res/rod0.png"
    FileKind kind;
    Surface surface;
};
using PictureList = std::vector<Picture>;

void add_png(PictureList& out, std::string name, Surface surface);  // into res/

// The languages of the pictures with words. Japanese is the game's own and fills res/; every other
// language paints those pictures again under the same names into a folder of its own below res/,
// at exactly the same sizes and with the words in the same places, so that nothing in the game's
// arithmetic changes with the language.
enum class Language { japanese, english };
inline constexpr std::array all_languages{Language::japanese, Language::english};
inline constexpr std::array translations{Language::english};
inline constexpr std::size_t language_count = all_languages.size();
constexpr std::size_t index_of(Language language) { return static_cast<std::size_t>(language); }

// "res/" for Japanese, "res/en/" for English: relative to the game folder.
std::string picture_folder(Language language);
void add_png(PictureList& out, Language language, std::string name, Surface surface);

// Words painted into a picture, as each language sets them: the face, the em size in pixels and
// the top of the text. Painters keep one row per language and the colours and x positions to
// themselves, so a translation changes the type and never the picture around it.
struct Words {
    std::string_view text;
    std::string_view face;
    double size;
    double y;
};

// The faces words are set in: the IPA fonts for Japanese; for English DejaVu Sans, in its condensed
// cut where the words need more room than the Japanese, and P052.
inline constexpr std::string_view gothic = "IPAGothic";
inline constexpr std::string_view mincho = "IPAMincho";
inline constexpr std::string_view sans = "DejaVu Sans";
inline constexpr std::string_view sans_condensed = "DejaVu Sans Condensed";
inline constexpr std::string_view serif = "P052";

// A key hint card: a key cap and what it does, both centred, the key on a cap from y 5 to 27;
// 168 x 58 and opaque, on the catch screen, the cooler view and the fish book alike.
struct KeyHint {
    Words key, action;
};
Surface paint_key_hint(const KeyHint& hint);

// The harbour wall's concrete, 800 x 750 and opaque, which the catch, the cooler and the fish book
// lie on.
Surface paint_concrete();

// One painter per subject.
void paint_rods(PictureList& out);      // rod0..15, reel0..3, lefthand0..3
void paint_fish(PictureList& out);      // the catch pictures of the fish
void paint_junk(PictureList& out);      // turban shell, banana peel, boot, scrubbing brush
void paint_tackle(PictureList& out);    // hooks, split shot, baits
void paint_splashes(PictureList& out);  // wave0..11
void paint_overlays(PictureList& out);  // evening, midnight, midnight_lighton
void paint_scenes(PictureList& out);    // background/*
// These two also paint in the other languages; there, only the pictures that have words.
void paint_status(PictureList& out, Language language);   // depth panels, digits, hit, help, lamps
void paint_records(PictureList& out, Language language);  // catch screen and cooler view pictures
void paint_book(PictureList& out, Language language);  // the fish book, its key hints and arrows
// The fish book's silhouettes, cut from the catch pictures already in `out`: paint_fish and
// paint_junk come first.
void paint_book_shadows(PictureList& out);
void paint_icons(PictureList& out);     // the window icon and the desktop icon sizes

// The harbour scene painted without its file, for the contact sheet's composed frames.
Surface paint_harbour_scene();

// Writers. PNG keeps the alpha; JPEG and BMP are opaque.
bool write_png(const Surface& surface, const std::string& path);
bool write_jpeg(const Surface& surface, const std::string& path);
bool write_bmp(const Surface& surface, const std::string& path);

// Every picture on one labelled page.
bool write_contact_sheet(const PictureList& pictures, const std::string& path);

}  // namespace kelvara::art
