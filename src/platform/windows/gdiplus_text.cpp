// TEMPORARY STUB
#include "platform/text_rasteriser.h"
namespace kelvara {
namespace { struct None : TextRasteriser { TextPicture rasterise(std::string_view, const TextStyle&, Colour) override { return {}; } }; }
std::unique_ptr<TextRasteriser> make_text_rasteriser() { return std::make_unique<None>(); }
}
