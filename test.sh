#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the optimised build first, then the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, with a short soak of the whole game.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/packages.sh
ensure_packages "${KELVARA_PLAY_PACKAGES[@]}" "${KELVARA_TEST_PACKAGES[@]}"
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVARA_TESTS=ON -DKELVARA_SANITIZE=ON
cmake --build build-sanitize -j"$jobs" --target unit_tests soak
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L 'unit|soak'

# The readers of the settings file, the catch log and the fishing-spot pictures under libFuzzer,
# a minute each (build-fuzz/, clang); fuzz/run.sh 600 runs them longer.
fuzz/run.sh 60
