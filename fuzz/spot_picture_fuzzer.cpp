// A file the player copied into background/ and chose as the fishing spot. The first byte of the input
// picks the spot's name (a .jpg, .png or .bmp name, whatever the bytes really are) and whether the
// file is also cut as the digit strip is; the rest is the file. It is loaded the way the game loads a
// spot and drawn as every fishing frame draws it. A file that is no picture gives no picture; none
// may crash the game, stall it or take the machine's memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/spot_dialog.h"
#include "fuzz_support.h"
#include "platform/headless_kit.h"
#include "platform/picture_decoding.h"

namespace {

using namespace kelvara;
using kelvara::fuzz::fault;

struct Fixture {
    fuzz::GameFolder folder{false};
    HeadlessKit kit{folder.path()};
    Fixture() { std::filesystem::create_directory(folder.file("background")); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

constexpr const char* spot_names[] = {"spot.jpg", "spot.png", "spot.bmp"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    Fixture& f = fixture();
    const std::string name = spot_names[bytes[0] % 3];
    const bool also_strip = (bytes[0] & 0x80) != 0;
    const std::string file = f.folder.file("background/" + name);
    fuzz::write_file(file, std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1));

    GameGlobals g;
    g.background_name = name;
    load_spot_picture(f.kit, g);
    if (g.background_image != no_image) {
        int width = 0, height = 0;
        if (f.kit.image_size(g.background_image, width, height) != 0 || width <= 0 || height <= 0 ||
            width > max_picture_side || height > max_picture_side)
            fault("a spot picture loaded as " + std::to_string(width) + " x " + std::to_string(height));
        f.kit.clear_screen();
        f.kit.draw_image(0, 0, g.background_image, 1);
        f.kit.delete_image(g.background_image);
    }

    if (also_strip) {
        ImageHandle cells[12];
        if (f.kit.load_image_strip("background\\" + name, 12, 12, 1, 20, 40, cells) == 0) {
            for (const ImageHandle cell : cells) {
                f.kit.draw_image(0, 0, cell, 1);
                f.kit.delete_image(cell);
            }
        }
    }
    std::filesystem::remove(file);
    return 0;
}
