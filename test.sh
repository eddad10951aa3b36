#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the optimised build first, then the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, with a short soak of the whole game, the
# threaded parts under ThreadSanitizer, the fuzz targets' stored inputs, then
# the Windows build and its tests under Wine.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/packages.sh
ensure_packages "${KELVARA_PLAY_PACKAGES[@]}" "${KELVARA_TEST_PACKAGES[@]}" "${KELVARA_WINDOWS_PACKAGES[@]}"
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVARA_TESTS=ON -DKELVARA_SANITIZE=ON
cmake --build build-sanitize -j"$jobs" --target unit_tests soak
# GLib's slice allocator would keep a forgotten object out of the leak checker's sight (the unit
# tests can take the setting only from here).
G_SLICE=always-malloc ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L 'unit|soak'

# The parts that run on more than one thread (pictures decoded ahead, the sound output and its
# mixer, the frame scaler's second thread, the real start-up and play of the GTK kit) under
# ThreadSanitizer, with the main build's pictures.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=ON -DKELVARA_SANITIZE_THREADS=ON
cmake --build build-tsan -j"$jobs" --target thread_tests kelvara
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threads

# Every stored input of the fuzz targets (the readers of the settings file, the catch log and the
# fishing-spot pictures, built with clang in build-fuzz/) run once: the same inputs on every run, so
# only a change to the game can fail it. Exploring for new inputs is fuzz/run.sh 600 --merge.
fuzz/run.sh --replay

# The Windows build from the same sources, its tests run under Wine, and its packages.
scripts/windows.sh
