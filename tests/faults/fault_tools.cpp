/*
 * Builds hostile and ordinary picture files as byte strings, and reads text files and the stored
 * log back into lines and records. The pictures are either written field by field or encoded
 * normally and then patched in the header, so the claimed size can differ from the data behind it.
 * The log goes through split_log, whose records judge themselves with whole(). File access is in
 * binary, so line ends reach the parsers exactly as stored.
 */
#include "faults/fault_tools.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/made_pictures.h"

namespace kelvara::testing {
namespace {

// Low byte first, the order BMP headers use: 0x1234 is appended as 34 12.
void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8 & 0xff);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}
// High byte first, as PNG stores its numbers: 16 is appended as 00 00 00 10.
void put32_big(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift & 0xff);
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // 0u minus the low bit is either zero or all ones, so the polynomial is mixed in only when
        // the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// One leading minus is allowed but needs digits after it: "-12" passes, while "-" and an empty
// line fail.
bool is_number_line(std::string_view line) {
    if (!line.empty() && line.front() == '-') line.remove_prefix(1);
    if (line.empty()) return false;
    for (const char c : line)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string rle_bmp(int w, int h) {
    // One run of two pixels of colour 1, then the end of the picture.
    const std::string pixels = {1, 1, 0, 1};
    // File header, info header and two palette entries of four bytes: 62 in all, which is also
    // where the pixel data starts.
    constexpr std::uint32_t header_bytes = 14 + 40 + 2 * 4;
    std::string s = "BM";
    put32(s, header_bytes + static_cast<std::uint32_t>(pixels.size()));
    put32(s, 0);
    put32(s, header_bytes);
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(w));
    // The cast wraps a negative height to its two's complement, so -1 is stored as ff ff ff ff and
    // keeps its sign for a reader.
    put32(s, static_cast<std::uint32_t>(h));
    put16(s, 1);   // planes
    put16(s, 8);   // bits per pixel
    put32(s, 1);   // 8-bit run-length compression
    put32(s, static_cast<std::uint32_t>(pixels.size()));
    put32(s, 2835);
    put32(s, 2835);
    put32(s, 2);   // colours in the palette
    put32(s, 0);
    put32(s, 0x00000000);
    put32(s, 0x00ff0000);
    return s + pixels;
}

std::string stretched_jpeg(int w, int h) {
    std::string jpeg = jpeg_of(PixelPicture(16, 16, true, 0xff808080));
    // The baseline frame header: marker, length, precision, then height and width.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (static_cast<unsigned char>(jpeg[i]) == 0xff && static_cast<unsigned char>(jpeg[i + 1]) == 0xc0) {
            // Each dimension has two bytes, high first, so a width of 20000 becomes 4e 20 and
            // anything above 65535 loses its upper bits.
            jpeg[i + 5] = static_cast<char>(h >> 8 & 0xff);
            jpeg[i + 6] = static_cast<char>(h & 0xff);
            jpeg[i + 7] = static_cast<char>(w >> 8 & 0xff);
            jpeg[i + 8] = static_cast<char>(w & 0xff);
            return jpeg;
        }
    }
    throw std::runtime_error("the JPEG has no baseline frame header");
}

std::string plain_png(int w, int h) { return png_of(PixelPicture(w, h, true, 0xff336699)); }

std::string stretched_png(int w, int h) {
    std::string png = plain_png(16, 16);
    // Signature (8), then the header chunk: length (4), "IHDR", width, height, ..., its checksum.
    std::string dims;
    put32_big(dims, static_cast<std::uint32_t>(w));
    put32_big(dims, static_cast<std::uint32_t>(h));
    png.replace(16, 8, dims);
    std::string crc;
    // The checksum covers the chunk's type and its 13 data bytes, 12 to 28, but not its length. It
    // must be computed after the new dimensions are in place.
    put32_big(crc, crc32(std::string_view(png).substr(12, 17)));
    png.replace(29, 4, crc);
    return png;
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    // A final line end adds no empty line, but a blank line inside is kept: "a\n\nb\n" gives "a",
    // "" and "b".
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool StoredRecord::whole() const {
    // Checked first, because the fixed indexes below need all six lines.
    if (lines.size() != 6) return false;
    const std::string& angle = lines[4];
    const bool angle_ok = angle.size() == 4 && angle[1] == '.' && is_number_line(angle.substr(0, 1)) &&
                          is_number_line(angle.substr(2));
    return is_number_line(lines[0]) && is_number_line(lines[1]) && is_number_line(lines[2]) &&
           is_number_line(lines[3]) && angle_ok && (lines[5] == "0" || lines[5] == "1");
}

// Gives -1 when the record has no second line.
int StoredRecord::size_cm() const { return lines.size() > 1 ? std::atoi(lines[1].c_str()) : -1; }

StoredLog split_log(std::string_view log) {
    StoredLog stored;
    std::size_t position = 0;
    std::vector<std::string> pending;
    while (position < log.size()) {
        const auto end = log.find('\n', position);
        const std::size_t line_end = end == std::string_view::npos ? log.size() : end;
        std::string_view line = log.substr(position, line_end - position);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pending.emplace_back(line);
        position = end == std::string_view::npos ? log.size() : end + 1;
        // As the game reads the log, a last line without its line end is still a line.
        if (pending.size() == 6) {
            stored.records.push_back(StoredRecord{std::move(pending)});
            // A moved-from vector has no promised contents, so it is emptied before the next
            // record is gathered.
            pending.clear();
            // The position is already past the sixth line's end: six lines of "1\n" give 12, or 11
            // if the last lacks its line end.
            stored.whole_bytes = position;
        }
    }
    stored.torn = std::move(pending);
    return stored;
}

namespace {

// The game's paths are UTF-8 on every machine; the library is told so, or Windows reads them in the
// local code page.
std::filesystem::path from_utf8(std::string_view path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

// A file that cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(from_utf8(path), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void write_file(const std::string& path, std::string_view contents) {
    std::ofstream out(from_utf8(path), std::ios::binary | std::ios::trunc);
    out << contents;
}

}  // namespace kelvara::testing
