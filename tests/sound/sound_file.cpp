/*
 * Reads a WAV file whole, holds its 44-byte header to one exact layout and turns the 16-bit
 * samples into fractions of full scale. A failed check comes back as text in `problem` with no
 * samples. The measurements work on such samples: peak and rms take a range that end_of cuts to
 * the vector's length, and seconds_near_peak is built on rms over one-millisecond windows.
 */
#include "sound_file.h"

#include "scene/sound_manifest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace kelvara::sound_test {

namespace {

// Low byte first. Going through unsigned char keeps a byte of 0x80 or more from being
// sign-extended over the other bits.
std::uint32_t u16_at(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t u32_at(const std::string& bytes, std::size_t at) {
    return u16_at(bytes, at) | u16_at(bytes, at + 2) << 16;
}

int end_of(const std::vector<double>& samples, int to) {
    return to < 0 ? static_cast<int>(samples.size()) : std::min(to, static_cast<int>(samples.size()));
}

}  // namespace

std::string game_dir() { return KELVARA_SOUND_GAME_DIR; }
std::string maker_path() { return KELVARA_SOUND_MAKER; }

SoundFileContents read_sound_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {"cannot open " + path, {}};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps the header offsets read below inside the string, and the subtraction of 44 from
    // wrapping round.
    if (bytes.size() < 44) return {"shorter than a header", {}};

    struct Field {
        const char* what;
        std::uint32_t found, expected;
    };
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(bytes.size() - 44);
    // The RIFF size leaves out the file's first 8 bytes: a file of 144 bytes must state 100 bytes
    // of data and a RIFF size of 136.
    const Field fields[] = {
        {"RIFF size", u32_at(bytes, 4), 36 + data_bytes},
        {"fmt size", u32_at(bytes, 16), 16},
        {"format", u16_at(bytes, 20), 1},
        {"channels", u16_at(bytes, 22), 1},
        {"rate", u32_at(bytes, 24), rate},
        {"byte rate", u32_at(bytes, 28), 2 * rate},
        {"block align", u16_at(bytes, 32), 2},
        {"bits", u16_at(bytes, 34), 16},
        {"data size", u32_at(bytes, 40), data_bytes},
    };
    if (bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 || bytes.compare(36, 4, "data") != 0) {
        return {"chunk names are not RIFF, WAVE, fmt, data", {}};
    }
    for (const Field& field : fields) {
        if (field.found != field.expected) {
            return {std::string(field.what) + " is " + std::to_string(field.found) + ", expected " +
                        std::to_string(field.expected),
                    {}};
        }
    }
    SoundFileContents contents;
    contents.samples.reserve(data_bytes / 2);
    // An odd byte at the end is left out, as it makes no whole sample.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        // The signed type brings back the sign: 0xffff becomes -1, and 0x8000 becomes exactly -1.0
        // after the division, while the largest positive sample stays just below 1.0.
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(u16_at(bytes, at)));
        contents.samples.push_back(value / 32768.0);
    }
    return contents;
}

SoundFileContents read_made_sound(std::string_view file) {
    return read_sound_file(game_dir() + "/" + sound_path(file));
}

double peak(const std::vector<double>& samples, int from, int to) {
    double result = 0.0;
    for (int i = std::max(from, 0); i < end_of(samples, to); ++i) {
        result = std::max(result, std::abs(samples[static_cast<std::size_t>(i)]));
    }
    return result;
}

double rms(const std::vector<double>& samples, int from, int to) {
    const int end = end_of(samples, to);
    double sum = 0.0;
    for (int i = std::max(from, 0); i < end; ++i) {
        const double s = samples[static_cast<std::size_t>(i)];
        sum += s * s;
    }
    // Zero or negative when the range is empty or starts past the end; the result is then 0 rather
    // than a division by zero.
    const int count = end - std::max(from, 0);
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}

double zero_crossings_per_second(const std::vector<double>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Zero counts as positive: going from -0.1 to 0 is a crossing, from 0 to 0.1 is not.
        if ((samples[i - 1] < 0.0) != (samples[i] < 0.0)) ++crossings;
    }
    return samples.empty() ? 0.0 : crossings * static_cast<double>(rate) / static_cast<double>(samples.size());
}

double seconds_near_peak(const std::vector<double>& samples) {
    constexpr int window = rate / 1000;
    std::vector<double> levels;
    // A short last window still counts as a full millisecond below: 100 samples make three windows
    // of 48, 48 and 4.
    for (int from = 0; from < static_cast<int>(samples.size()); from += window) {
        levels.push_back(rms(samples, from, from + window));
    }
    const double loudest = levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
    // In pure silence the loudest level is 0 and each window reaches it, so the whole length is
    // counted.
    const auto near = std::count_if(levels.begin(), levels.end(), [&](double l) { return l >= 0.1 * loudest; });
    return static_cast<double>(near) * window / rate;
}

}  // namespace kelvara::sound_test
