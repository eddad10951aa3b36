#include "platform/wav_file.h"

#include <cstdint>

#include "platform/file.h"

namespace kelvara {

namespace {

// A minute of samples plus room for the header and a few small chunks of notes.
constexpr std::size_t max_wav_file_bytes = max_sound_samples * 2 + 64 * 1024;

constexpr std::uint16_t format_pcm = 1;

std::uint32_t u32_at(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint16_t u16_at(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Whether a "fmt " chunk describes exactly the format the game's sounds are made in.
bool is_game_format(std::string_view fmt) {
    if (fmt.size() < 16) return false;
    const std::uint16_t format = u16_at(fmt, 0);
    const std::uint16_t channels = u16_at(fmt, 2);
    const std::uint32_t rate = u32_at(fmt, 4);
    const std::uint32_t byte_rate = u32_at(fmt, 8);
    const std::uint16_t block_align = u16_at(fmt, 12);
    const std::uint16_t bits = u16_at(fmt, 14);
    return format == format_pcm && channels == 1 && rate == sound_sample_rate && bits == 16 &&
           block_align == 2 && byte_rate == 2 * sound_sample_rate;
}

std::vector<float> samples_of(std::string_view data) {
    std::vector<float> samples(data.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(static_cast<std::int16_t>(u16_at(data, 2 * i))) / 32768.0f;
    return samples;
}

}  // namespace

std::optional<std::vector<float>> decode_wav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    // The RIFF size is not trusted: writers get it wrong. The chunks are walked within the bytes there
    // are, and every chunk must fit in them.
    bool format_seen = false;
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = u32_at(bytes, at + 4);
        at += 8;
        if (size > bytes.size() - at) return std::nullopt;
        const std::string_view body = bytes.substr(at, size);
        if (id == "fmt ") {
            if (format_seen || !is_game_format(body)) return std::nullopt;
            format_seen = true;
        } else if (id == "data") {
            if (!format_seen || size % 2 != 0 || size / 2 > max_sound_samples) return std::nullopt;
            return samples_of(body);
        }
        // Chunks are padded to an even length; the pad byte of the last chunk may be missing.
        at += size + (size % 2);
        if (at > bytes.size()) break;
    }
    return std::nullopt;
}

std::optional<std::vector<float>> read_wav(const std::string& path) {
    std::string bytes;
    if (read_small_file(path, max_wav_file_bytes, bytes) != Found::file) return std::nullopt;
    return decode_wav(bytes);
}

}  // namespace kelvara
