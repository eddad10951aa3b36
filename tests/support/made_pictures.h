#pragma once

// Picture files made for the tests by the machine's own picture library: Cairo and GdkPixbuf on Linux
// (linux/made_pictures.cpp), WIC on Windows (windows/made_pictures.cpp). The game's reader is checked
// against them, so none is made by the game's own code.

#include <string>
#include <string_view>

#include "platform/pixel_picture.h"

namespace kelvara::testing {

// The bytes of a PNG of the picture: plain RGB when the picture is opaque, with its alpha otherwise.
std::string png_of(const PixelPicture& picture);
// The bytes of a JPEG of the opaque picture, at the library's usual quality.
std::string jpeg_of(const PixelPicture& picture);
// The picture saved by the library in a format the game does not take: "tiff" or "ico".
std::string saved_as(const PixelPicture& picture, std::string_view format);

// A picture as a PNG file, for a person to look at. False when it could not be written.
bool write_png(const PixelPicture& picture, const std::string& file);

}  // namespace kelvara::testing
