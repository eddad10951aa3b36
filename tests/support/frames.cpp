#include "support/frames.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace kelvara::testing {

Colour pixel(HeadlessKit& kit, int x, int y) {
    cairo_surface_t* s = kit.canvas().back_buffer();
    cairo_surface_flush(s);
    const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

bool pictures_painted() {
    const std::filesystem::path res = std::filesystem::path(KELVARA_GAME_DIR) / "res";
    return std::filesystem::exists(res / "rod0.png") && std::filesystem::exists(res / "cooler.png");
}

bool pictures_required() { return KELVARA_PICTURES_REQUIRED != 0; }

void keep_frame(HeadlessKit& kit, const std::string& name) {
    if (const char* folder = std::getenv("KELVARA_FRAMES"))
        kit.canvas().write_png(std::string(folder) + "/" + name + ".png");
}

}  // namespace kelvara::testing
