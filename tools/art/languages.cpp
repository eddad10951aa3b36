#include "painter.h"

#include <map>

// Where each language's pictures go, and the check that a translation never changes a picture's
// size: the game places a picture by its corner and works with its width and height, whatever
// language it is painted in.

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

std::string check_translated_sizes(const PictureList& pictures) {
    const std::string japanese = picture_folder(Language::japanese);
    std::map<std::string, const Picture*> by_path;
    for (const Picture& picture : pictures) by_path[picture.path] = &picture;
    std::string problems;
    for (Language language : translations) {
        const std::string folder = picture_folder(language);
        for (const Picture& picture : pictures) {
            if (picture.path.rfind(folder, 0) != 0) continue;
            const std::string twin_path = japanese + picture.path.substr(folder.size());
            const auto twin = by_path.find(twin_path);
            if (twin == by_path.end()) {
                problems += picture.path + " has no Japanese twin " + twin_path + "\n";
                continue;
            }
            const Surface& a = picture.surface;
            const Surface& b = twin->second->surface;
            if (surface_width(a) != surface_width(b) || surface_height(a) != surface_height(b)) {
                const auto size = [](const Surface& s) {
                    return std::to_string(surface_width(s)) + " x " + std::to_string(surface_height(s));
                };
                problems += picture.path + " is " + size(a) + ", its Japanese twin " + size(b) + "\n";
            }
        }
    }
    return problems;
}

}  // namespace kelvara::art
