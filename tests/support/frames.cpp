#include "support/frames.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "support/cairo_canvas.h"
#include "support/checked_kit.h"

namespace kelvara::testing {

Colour pixel(HeadlessKit& kit, int x, int y) {
    // A frame a test reads is a frame to compare with Cairo's.
    if (auto* checked = dynamic_cast<CheckedKit*>(&kit)) checked->check_frame();
    return kit.canvas().back_buffer().row(y)[x] & 0xffffff;
}

bool pictures_painted() {
    const std::filesystem::path res = std::filesystem::path(KELVARA_GAME_DIR) / "res";
    return std::filesystem::exists(res / "rod0.png") && std::filesystem::exists(res / "cooler.png");
}

bool pictures_required() { return KELVARA_PICTURES_REQUIRED != 0; }

bool write_png(const PixelPicture& picture, const std::string& file) {
    const SurfacePtr surface = surface_of(picture);
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

void keep_frame(HeadlessKit& kit, const std::string& name) {
    if (const char* folder = std::getenv("KELVARA_FRAMES"))
        write_png(kit.canvas().back_buffer(), std::string(folder) + "/" + name + ".png");
}

}  // namespace kelvara::testing
