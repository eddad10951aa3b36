// Picture files are made by the machine's own picture library, and the node test runner has none:
// the tests that need them (the reader's, the render tests') are left out of the browser build.

#include "support/made_pictures.h"

#include <stdexcept>

namespace kelvara::testing {

namespace {

[[noreturn]] void no_picture_library() {
    throw std::runtime_error("the browser's tests have no picture library to make picture files with");
}

}  // namespace

std::string png_of(const PixelPicture&) {
    no_picture_library();
}

std::string jpeg_of(const PixelPicture&) {
    no_picture_library();
}

std::string saved_as(const PixelPicture&, std::string_view) {
    no_picture_library();
}

bool write_png(const PixelPicture&, const std::string&) {
    return false;
}

}  // namespace kelvara::testing
