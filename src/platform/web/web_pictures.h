#pragma once

// Pictures decoded by the browser's own decoders, as GdkPixbuf and WIC decode them on the desktops:
// the game compiles no decoder of its own, so a picture a player adds is read by the browser's
// hardened code. read_picture_file (picture_reader.h) waits for the browser's answer.

#include <string>

namespace kelvara {

// Hands the file to the browser to decode now, on its own threads, if it could be a picture; the
// game's read_picture_file of the same file later takes what it made.
void start_decoding_picture(const std::string& file);

}  // namespace kelvara
