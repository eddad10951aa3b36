#include "painter.h"

// Where each language's pictures go.

namespace kelvara::art {

namespace {

constexpr std::array<std::string_view, language_count> folders = {
    "res/",     // Japanese, the game's own
    "res/en/",  // English
};
static_assert(folders.size() == all_languages.size());

}  // namespace

std::string picture_folder(Language language) { return std::string(folders[index_of(language)]); }

void add_png(PictureList& out, Language language, std::string name, Surface surface) {
    out.push_back(Picture{picture_folder(language) + name, FileKind::png, std::move(surface)});
}

}  // namespace kelvara::art
