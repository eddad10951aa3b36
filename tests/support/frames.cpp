/*
 * Helpers around a kit's back buffer and the game folder: reading a pixel, saving a frame, and
 * finding or sharing the painted pictures.
 */
#include "support/frames.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "support/checked_kit.h"
#include "support/made_pictures.h"

namespace kelvara::testing {

// On a CheckedKit the read first compares the frame, so it can report a failure itself. The top
// byte is masked off, and x is not checked here.
Colour pixel(HeadlessKit& kit, int x, int y) {
    // A frame a test reads is a frame to compare with Cairo's, where there is Cairo.
    if (auto* checked = dynamic_cast<CheckedKit*>(&kit)) checked->check_frame();
    return kit.canvas().back_buffer().row(y)[x] & 0xffffff;
}

bool pictures_painted() {
    const std::filesystem::path res = std::filesystem::path(KELVARA_GAME_DIR) / "res";
    return std::filesystem::exists(res / "rod0.png") && std::filesystem::exists(res / "cooler.png");
}

bool pictures_required() { return KELVARA_PICTURES_REQUIRED != 0; }

bool share_from_game_folder(std::string_view name, const std::string& folder) {
    const std::filesystem::path from = std::filesystem::path(KELVARA_GAME_DIR) / name;
    // Going through u8string makes the folder's bytes count as UTF-8 on every platform.
    const std::filesystem::path to = std::filesystem::path(std::u8string(folder.begin(), folder.end())) / name;
    std::error_code error;
    std::filesystem::create_directory_symlink(from, to, error);
    if (!error) return true;
    // The copy overwrites the link's error, so the result speaks for the copy alone.
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, error);
    return !error;
}

void keep_frame(HeadlessKit& kit, const std::string& name) {
    if (const char* folder = std::getenv("KELVARA_FRAMES"))
        write_png(kit.canvas().back_buffer(), std::string(folder) + "/" + name + ".png");
}

}  // namespace kelvara::testing
