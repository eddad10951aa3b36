#pragma once

// The game's sound files: canonical 44-byte-header WAVE, PCM, 16-bit signed little-endian, mono,
// 48000 samples a second.

#include "synth.h"

#include <string>

namespace kelvara::sound {

// The whole file; samples beyond ±1 are held at full scale.
std::string wav_bytes(const Samples& samples);

bool write_wav(const Samples& samples, const std::string& path);

}  // namespace kelvara::sound
