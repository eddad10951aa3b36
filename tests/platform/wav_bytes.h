/*
 * Builds WAVE files in memory from a set of format fields and samples, which a test may change one
 * at a time. The sample and format bodies are wrapped as chunks, and the chunks are then put
 * behind the RIFF header. Sizes are worked out from the actual contents, so a test that wants a
 * false size has to write those bytes itself.
 */
#pragma once

// WAVE files made byte by byte for the tests of the game's sound reader.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara::testing {

// Low byte first, as RIFF numbers are stored: 0x1234 becomes 34 12.
inline void put_u16(std::string& bytes, unsigned value) {
    bytes += static_cast<char>(value & 0xff);
    bytes += static_cast<char>((value >> 8) & 0xff);
}
inline void put_u32(std::string& bytes, std::uint32_t value) {
    put_u16(bytes, value & 0xffff);
    put_u16(bytes, value >> 16);
}
inline std::string chunk(std::string_view id, std::string_view body) {
    std::string bytes(id);
    put_u32(bytes, static_cast<std::uint32_t>(body.size()));
    bytes += body;
    // An odd body gets a pad byte that the size written above does not count.
    if (body.size() % 2) bytes += '\0';
    return bytes;
}

// A WAVE file's parts, the game's own format unless a case changes one of them.
struct Wav {
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t rate = 48000;
    unsigned bits = 16;
    std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 12345, -12345, 256};

    std::string fmt_body() const {
        std::string body;
        put_u16(body, format);
        put_u16(body, channels);
        put_u32(body, rate);
        put_u32(body, rate * channels * bits / 8);
        put_u16(body, channels * bits / 8);
        put_u16(body, bits);
        return body;
    }
    std::string data_body() const {
        std::string body;
        for (std::int16_t s : samples) put_u16(body, static_cast<std::uint16_t>(s));
        return body;
    }
    std::string riff(const std::string& chunks) const {
        std::string bytes = "RIFF";
        // The 4 stands for the WAVE tag, which the size covers along with the chunks.
        put_u32(bytes, static_cast<std::uint32_t>(chunks.size() + 4));
        return bytes + "WAVE" + chunks;
    }
    std::string bytes() const { return riff(chunk("fmt ", fmt_body()) + chunk("data", data_body())); }
};

}  // namespace kelvara::testing
