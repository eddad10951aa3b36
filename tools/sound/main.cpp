// kelvara_sound <game_dir>
//
// Synthesises every sound the game plays into <game_dir>/sound as WAVE files. Nothing is recorded or
// sampled: each sound is built from noise, filters and oscillators, from fixed seeds, so the same
// maker writes the same bytes on every run and the build can remake them without churning the game
// folder.

#include "sounds.h"
#include "wav_writer.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    using namespace kelvara;
    using namespace kelvara::sound;
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvara_sound <game_dir>\n");
        return 2;
    }
    const std::filesystem::path game_folder = argv[1];
    const std::filesystem::path folder = game_folder / "sound";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "kelvara_sound: cannot create %s\n", folder.c_str());
        return 1;
    }

    int failures = 0;
    for (const SoundFile& file : sound_files) {
        const std::filesystem::path target = game_folder / sound_path(file.file);
        if (!write_wav(make_sound(file), target.string())) {
            std::fprintf(stderr, "kelvara_sound: cannot write %s\n", target.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
