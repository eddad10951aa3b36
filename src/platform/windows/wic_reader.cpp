// TEMPORARY STUB
#include "platform/picture_reader.h"
namespace kelvara {
std::optional<ReadPicture> read_picture_file(const std::string&) { return std::nullopt; }
void prepare_picture_reader() {}
}
