#include "platform/mo_catalogue.h"

#include <cstdint>

namespace kelvara {
namespace {

constexpr std::uint32_t magic = 0x950412deu;
constexpr std::size_t header_size = 28;

// The file's 32-bit words, in the byte order its magic number shows.
struct Words {
    std::string_view bytes;
    bool swapped = false;
    std::uint32_t at(std::size_t offset) const {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]));
        };
        return swapped ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                       : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
    }
};

// String `index` of the table at `table`: its bytes, closed by a NUL inside the file; false when it
// lies outside.
bool string_at(const Words& words, std::uint64_t table, std::uint32_t index, std::string_view& text) {
    const std::uint64_t entry = table + std::uint64_t{index} * 8;
    if (entry + 8 > words.bytes.size()) return false;
    const std::uint64_t length = words.at(static_cast<std::size_t>(entry));
    const std::uint64_t offset = words.at(static_cast<std::size_t>(entry + 4));
    if (offset + length >= words.bytes.size() ||
        words.bytes[static_cast<std::size_t>(offset + length)] != '\0')
        return false;
    text = words.bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    return true;
}

}  // namespace

MoCatalogue MoCatalogue::parse(std::string_view bytes, std::string* problem) {
    const auto fail = [&](const char* why) {
        if (problem) *problem = why;
        return MoCatalogue();
    };
    if (bytes.size() < header_size) return fail("shorter than a catalogue's header");
    Words words{bytes};
    if (words.at(0) != magic) {
        words.swapped = true;
        if (words.at(0) != magic) return fail("not a message catalogue (wrong magic number)");
    }
    // Revisions 0 and 1 lay the tables out alike; 1 only adds strings for other systems, not used.
    if (words.at(4) >> 16 > 1) return fail("a catalogue revision this game does not know");
    const std::uint32_t count = words.at(8);
    const std::uint64_t originals = words.at(12), translations = words.at(16);
    // Every string takes at least its 8-byte table entry and its NUL: a count beyond that is a lie.
    if (std::uint64_t{count} * 9 > bytes.size()) return fail("more strings than the file could hold");

    MoCatalogue catalogue;
    catalogue.texts_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!string_at(words, originals, i, original) || !string_at(words, translations, i, translation))
            return fail("a string lies outside the file");
        // A text with plural forms is looked up by its first; the catalogue's header (the empty
        // text) and a text left untranslated give nothing.
        original = original.substr(0, original.find('\0'));
        translation = translation.substr(0, translation.find('\0'));
        if (original.empty() || translation.empty()) continue;
        catalogue.texts_.emplace(original, translation);
    }
    if (problem) problem->clear();
    return catalogue;
}

const std::string* MoCatalogue::find(std::string_view original) const {
    const auto found = texts_.find(original);
    return found == texts_.end() ? nullptr : &found->second;
}

}  // namespace kelvara
