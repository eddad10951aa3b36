#pragma once

// Reading the painted pictures the way the game does: decoded by GdkPixbuf from the game folder.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvara::art_test {

struct Rgba {
    int r, g, b, a;
};

class PictureFile {
public:
    // Loads `relative` (e.g. "res/rod0.png") from the painted game folder; loaded() is false when
    // GdkPixbuf cannot decode it.
    explicit PictureFile(const std::string& relative);
    static PictureFile from_path(const std::string& path);

    bool loaded() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool has_alpha() const { return has_alpha_; }
    Rgba at(int x, int y) const;  // out of range: fully transparent
    int alpha(int x, int y) const { return at(x, y).a; }
    // Number of pixels with alpha above the threshold.
    int opaque_count(int threshold = 128) const;

private:
    PictureFile() = default;
    void load(const std::string& path);
    int width_ = 0, height_ = 0;
    bool has_alpha_ = false;
    std::vector<Rgba> pixels_;
};

std::string game_dir();
std::string painter_path();

}  // namespace kelvara::art_test
