#pragma once

// Reading the synthesised sounds back from the game folder, and the few measurements the tests
// make on them.

#include <string>
#include <string_view>
#include <vector>

namespace kelvara::sound_test {

struct SoundFileContents {
    std::string problem;          // empty when the header is the canonical one the game expects
    std::vector<double> samples;  // fractions of full scale
};

// Reads `path`, checking every field of the 44-byte header: RIFF/WAVE, PCM, mono, 48000 Hz, 16-bit,
// and sizes that agree with the file.
SoundFileContents read_sound_file(const std::string& path);
// The same for a sound of the manifest ("sound\\nibble.wav") in the game folder the build wrote.
SoundFileContents read_made_sound(std::string_view file);

std::string game_dir();
std::string maker_path();

constexpr int rate = 48000;

// Measurements over samples [from, to) (to = -1: the end).
double peak(const std::vector<double>& samples, int from = 0, int to = -1);
double rms(const std::vector<double>& samples, int from = 0, int to = -1);
// Sign changes per second: a rough stand-in for how bright a sound is.
double zero_crossings_per_second(const std::vector<double>& samples);
// How long the sound stays within 20 dB of its loudest millisecond.
double seconds_near_peak(const std::vector<double>& samples);

}  // namespace kelvara::sound_test
