#pragma once

// The game's sounds as the sound maker writes them: RIFF/WAVE, 16-bit PCM, one channel, 48000
// samples a second. A sound file is trusted no more than a picture: anything else, or anything
// malformed, hostile or not a regular file, is refused whole rather than played in part.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

constexpr int sound_sample_rate = 48000;
// No sound of the game comes near a minute; the cap keeps a file claiming gigabytes from being read.
constexpr std::size_t max_sound_samples = 60 * static_cast<std::size_t>(sound_sample_rate);

// The samples of a WAVE file's bytes, each in −1..1 (the 16-bit value / 32768); nullopt for any
// other format, a missing or overlong data chunk, or bytes that are no WAVE file. Chunks other than
// "fmt " and "data" are skipped.
std::optional<std::vector<float>> decode_wav(std::string_view bytes);

// The same for a file. Only a regular file is read (a FIFO, folder or device is refused without
// being waited on), and only one of the size a minute of sound needs.
std::optional<std::vector<float>> read_wav(const std::string& path);

}  // namespace kelvara
