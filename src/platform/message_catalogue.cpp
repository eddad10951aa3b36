#include "platform/message_catalogue.h"

#include "platform/file.h"
#include "platform/mo_catalogue.h"

namespace kelvara {
namespace {

// Far beyond the game's few hundred texts; a bigger file is not its catalogue.
constexpr std::size_t largest_catalogue = 4 << 20;

// Set once, before any text is shown, and only read after.
MoCatalogue& english() {
    static MoCatalogue catalogue;
    return catalogue;
}

}  // namespace

void open_english_catalogue(const std::string& catalogue_folder) {
    std::string bytes;
    const bool read = read_small_file(catalogue_folder + "/en/LC_MESSAGES/kelvara.mo", largest_catalogue,
                                      bytes) == Found::file;
    english() = read ? MoCatalogue::parse(bytes) : MoCatalogue();
}

std::string english_text(const std::string& japanese) {
    const std::string* english_text = english().find(japanese);
    return english_text ? *english_text : japanese;
}

}  // namespace kelvara
