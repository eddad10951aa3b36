// Test stand-ins for the browser's picture reader and text rasteriser, for the node test runner only:
// the browser decodes pictures and lays out text with its own decoders and canvas, which node does
// not have. The reader refuses every file and the rasteriser draws nothing, so the painter links;
// the tests that need decoded pictures or text are left out of the browser build
// (tests/web/CMakeLists.txt).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture_reader.h"
#include "platform/text_rasteriser.h"

namespace kelvara {

std::optional<ReadPicture> read_picture_file(const std::string&) {
    return std::nullopt;
}

void prepare_picture_reader() {}

namespace {

class NoTextStandIn final : public TextRasteriser {
  public:
    TextPicture rasterise(std::string_view, const TextStyle&, Colour) override { return {}; }
};

}  // namespace

std::unique_ptr<TextRasteriser> make_text_rasteriser() {
    return std::make_unique<NoTextStandIn>();
}

}  // namespace kelvara
