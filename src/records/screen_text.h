#pragma once

// The texts of the full screens (the catch screen, the cooler view, the fish book): the two faces
// they are set in, the look of a group of texts, and the catalogue's formats filled in.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/painter.h"

namespace kelvara {

inline constexpr std::string_view mincho = "ＭＳ 明朝";
inline constexpr std::string_view gothic = "ＭＳ ゴシック";

// The look of a group of texts.
struct Font {
    std::string_view face;
    int size;
    int thickness;
};

// Sets the font anew, as every screen does before each text: face first, then size, then thickness.
inline void set_font(Painter& painter, const Font& font) {
    painter.set_font_name(font.face);
    painter.set_font_size(font.size);
    painter.set_font_thickness(font.thickness);
}

// A catalogue format with its "%d" and "%s" filled in, in order. What is filled in is never read as
// a format again: a spot's name may hold a "%s" of its own.
std::string filled(std::string_view format, std::initializer_list<std::string_view> values);

}  // namespace kelvara
