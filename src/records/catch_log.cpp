#include "records/catch_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>

#include "game/catalogue.h"
#include "platform/paths.h"

namespace kelvara {
namespace {

constexpr std::string_view caption = "Kelvara";
constexpr std::string_view cannot_open_message = "釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。";

// A placement that has not fitted after this many draws never will (a catch wider than the box);
// it then lies along the bottom like the longest catches do.
constexpr int max_placement_draws = 100000;

// Appends the whole text with one write, synced to the disk; a write that comes up short is cut
// back, so a full disk never leaves half a record that would shift every record after it.
bool append_whole(const std::string& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    ssize_t written = 0;
    do {
        written = ::write(fd, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    bool ok = written == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    if (!ok && sized && written > 0) {
        if (::ftruncate(fd, before.st_size) == 0) ::fsync(fd);
    }
    ok = ::close(fd) == 0 && ok;
    return ok;
}

struct Footprint {
    int w, len;
};

Footprint footprint(SpeciesCode species, int size_cm) {
    const int len = cooler_box_width * size_cm / 55;
    const auto size = placement_size(species);
    const int w = size ? len * size->width / size->height : 0;
    return {w, len};
}

CoolerPlace along_the_bottom(Kit& kit, int w) {
    // The catch lies horizontally from x = 5, its width running up from box_y.
    const int room = cooler_box_height - w;
    return CoolerPlace{5, w + kit.random_upto(room < 0 ? 0 : room), three_quarter_turn, 0};
}

}  // namespace

std::string catch_log_file(Kit& kit) { return beside_executable(kit.module_path(), "data.kvr"); }

bool fits_in_cooler(int w, int len, int x, int y, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double d = std::sqrt(static_cast<double>(w) * w + static_cast<double>(len) * len);
    const double corner = angle + std::atan2(static_cast<double>(len), static_cast<double>(w));
    const auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    const int corners[3][2] = {
        {x + t(w * c), y + t(w * s)},
        {x + t(d * std::cos(corner)), y + t(d * std::sin(corner))},
        {x - t(len * s), y + t(len * c)},
    };
    for (const auto& [cx, cy] : corners)
        if (cx < 0 || cx > cooler_box_width || cy < 0 || cy > cooler_box_height) return false;
    return true;
}

CoolerPlace place_in_cooler(Kit& kit, SpeciesCode species, int size_cm) {
    const auto [w, len] = footprint(species, size_cm);
    if (size_cm >= 55) return along_the_bottom(kit, w);
    CoolerPlace place;
    for (int draw = 0;; ++draw) {
        if (draw == max_placement_draws) return along_the_bottom(kit, w);
        place.box_x = kit.random_upto(cooler_box_width);
        place.box_y = kit.random_upto(cooler_box_height);
        if (size_cm <= 34)
            place.angle = kit.random_upto(628) / 100.0;
        else
            place.angle = kit.random_upto(1) == 0 ? quarter_turn : three_quarter_turn;
        if (fits_in_cooler(w, len, place.box_x, place.box_y, place.angle)) break;
    }
    place.mirrored = kit.random_upto(1);
    return place;
}

void write_catch_record(Kit& kit, const GameGlobals& g) {
    if (is_junk(g.hooked_species)) return;
    const CoolerPlace place = place_in_cooler(kit, g.hooked_species, g.catch_size);
    // Numbers are written the same whatever the desktop's locale, so the log reads back anywhere.
    std::array<char, 32> angle{};
    const auto end = std::to_chars(angle.data(), angle.data() + angle.size(), place.angle, std::chars_format::fixed, 2).ptr;
    const std::string record = std::to_string(g.hooked_species) + "\n" + std::to_string(g.catch_size) + "\n" +
                               std::to_string(place.box_x) + "\n" + std::to_string(place.box_y) + "\n" +
                               std::string(angle.data(), end) + "\n" + std::to_string(place.mirrored) + "\n";
    if (!append_whole(catch_log_file(kit), record))
        kit.message_box(cannot_open_message, caption, MessageButtons::ok);
}

}  // namespace kelvara
