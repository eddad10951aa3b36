/*
 * Builds the complete 16-bit mono file in memory, header first, then writes it in one go. Samples
 * pass through quantise and then put_u16, which also underlies the header's numbers.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace kelvara::sound {

namespace {

constexpr std::uint32_t bytes_per_sample = 2;
constexpr std::uint32_t header_bytes = 44;

// Byte by byte, so the file is little-endian whatever machine builds it.
void put_u16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xffu));
    out.push_back(static_cast<char>((value >> 8) & 0xffu));
}

void put_u32(std::string& out, std::uint32_t value) {
    put_u16(out, value & 0xffffu);
    put_u16(out, value >> 16);
}

std::uint32_t quantise(double sample) {
    // Clamping flattens anything over full scale instead of letting it wrap to the opposite sign.
    // 1.0 becomes 32767 and -1.0 becomes -32767, so -32768 is never written.
    const double scaled = std::floor(std::clamp(sample, -1.0, 1.0) * 32767.0 + 0.5);
    const auto value = static_cast<std::int16_t>(scaled);
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string wav_bytes(const Samples& samples) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size()) * bytes_per_sample;
    std::string out;
    out.reserve(header_bytes + data_bytes);
    out += "RIFF";
    // The size leaves out the 8 bytes of the tag and of this field: 48000 samples give 96036.
    put_u32(out, header_bytes - 8 + data_bytes);
    out += "WAVE";
    out += "fmt ";
    put_u32(out, 16);  // size of the format block that follows
    put_u16(out, 1);   // PCM
    put_u16(out, 1);   // mono
    put_u32(out, static_cast<std::uint32_t>(sample_rate));
    put_u32(out, static_cast<std::uint32_t>(sample_rate) * bytes_per_sample);
    put_u16(out, bytes_per_sample);
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_bytes);
    for (const double sample : samples) put_u16(out, quantise(sample));
    return out;
}

bool write_wav(const Samples& samples, const std::string& path) {
    const std::string bytes = wav_bytes(samples);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in the result, as does a
    // failed open.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace kelvara::sound
