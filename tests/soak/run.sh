#!/usr/bin/env bash
# The full soak: the game built optimised with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-soak/ (or $KELVARA_SOAK_BUILD), then played for a million ticks (or the ticks given) with
# every invariant checked after every pass. It draws with the main build's painted pictures
# (./play.sh or ./test.sh paints them), or those of $KELVARA_SOAK_GAME_DIR.
#
#   tests/soak/run.sh [ticks] [seed]
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
ticks=${1:-1000000}
seed=${2:-1}
build=${KELVARA_SOAK_BUILD:-$root/build-soak}
pictures=${KELVARA_SOAK_GAME_DIR:-$root/build/game}

if [[ ! -f $pictures/res/rod0.png ]]; then
    echo "run.sh: no painted pictures in $pictures/res: run ./play.sh or ./test.sh first," >&2
    echo "        or name a game folder in KELVARA_SOAK_GAME_DIR" >&2
    exit 2
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=ON -DKELVARA_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target soak

export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:fast_unwind_on_malloc=0
# GLib's slice allocator would keep a forgotten object out of the leak checker's sight.
export G_SLICE=always-malloc
export ASAN_OPTIONS=detect_leaks=1:handle_abort=1
exec "$build/tests/soak/soak" --ticks "$ticks" --seed "$seed" --game-dir "$pictures"
