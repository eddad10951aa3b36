// kelvara_art <game_dir> <contact_sheet.png>
//
// Paints every picture the game loads into <game_dir>/res and <game_dir>/background, the window
// icon and its desktop sizes, the pictures with words again in English into <game_dir>/res/en, and
// one contact sheet of all of them. The same input gives the same bytes on every run, so the build
// can repaint without churning the game folder.

#include "manifest_check.h"
#include "painter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kelvara::art;

bool write_picture(const Picture& picture, const std::filesystem::path& game_dir) {
    const std::filesystem::path target = game_dir / picture.path;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) return false;
    switch (picture.kind) {
        case FileKind::png: return write_png(picture.surface, target.string());
        case FileKind::jpeg: return write_jpeg(picture.surface, target.string());
        case FileKind::bmp: return write_bmp(picture.surface, target.string());
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvara_art <game_dir> <contact_sheet.png>\n");
        return 2;
    }
    const std::filesystem::path game_dir = argv[1];

    PictureList pictures;
    try {
        paint_rods(pictures);
        paint_fish(pictures);
        paint_junk(pictures);
        paint_tackle(pictures);
        paint_splashes(pictures);
        paint_overlays(pictures);
        paint_status(pictures, Language::japanese);
        paint_records(pictures, Language::japanese);
        paint_book(pictures, Language::japanese);
        paint_book_shadows(pictures);
        paint_scenes(pictures);
        paint_icons(pictures);
        for (Language language : translations) {
            paint_status(pictures, language);
            paint_records(pictures, language);
            paint_book(pictures, language);
        }
    } catch (const std::exception& error) {
        // A text too wide for its picture, or a silhouette without its catch picture: nothing is
        // written rather than a clipped or missing picture.
        std::fprintf(stderr, "kelvara_art: %s\n", error.what());
        return 1;
    }
    // The game opens the pictures by the manifest's names and places them by its sizes; a translated
    // picture keeps its Japanese size, as the manifest has one size for both.
    std::vector<PaintedSize> sizes;
    for (const Picture& picture : pictures)
        sizes.push_back({picture.path, surface_width(picture.surface), surface_height(picture.surface)});
    if (const std::string problems = check_against_manifest(sizes); !problems.empty()) {
        std::fprintf(stderr, "kelvara_art: the pictures differ from game/picture_manifest.h:\n%s",
                     problems.c_str());
        return 1;
    }

    int failures = 0;
    for (const Picture& picture : pictures) {
        if (!write_picture(picture, game_dir)) {
            std::fprintf(stderr, "kelvara_art: cannot write %s\n", (game_dir / picture.path).c_str());
            ++failures;
        }
    }
    if (!write_contact_sheet(pictures, argv[2])) {
        std::fprintf(stderr, "kelvara_art: cannot write %s\n", argv[2]);
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
