#!/usr/bin/env bash
# Builds the fuzz targets (clang, in build-fuzz/) and either replays their corpus or explores with them.
#
#   fuzz/run.sh --replay [--jobs N] [target ...]
#   fuzz/run.sh [seconds per target] [--jobs N] [--merge] [target ...]
#
#   --replay   run every stored input of fuzz/corpus/<target>/ once through its target and nothing
#              else: the same inputs every time (./test.sh does this)
#   seconds    explore from a copy of the corpus for that long per target (default 30);
#              fuzz/run.sh 600 for a long run
#   --jobs N   processes at once (default 2); the build itself uses every core
#   --merge    after exploring, add the inputs that reached new code to fuzz/corpus/<target>/
#   target     profile_reader, profile_writer, catch_log, journal, spot_picture (default: all)
#
# Exits non-zero when a target crashed, leaked, timed out, ran out of memory or found a promise of the
# game broken, naming the target and the input: the stored input in a replay, the input it kept (in
# build-fuzz/fuzz-run/<target>/) when exploring. The pictures the cooler is drawn with come from the
# main build's game folder, or from KELVARA_FUZZ_PICTURES; without either they are painted here.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
root=$PWD

seconds=30
jobs=2
merge=0
replay=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --replay) replay=1 ;;
    --merge) merge=1 ;;
    --jobs) jobs="$2"; shift ;;
    --jobs=*) jobs="${1#--jobs=}" ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *[!0-9]*) targets+=("$1") ;;
    *) seconds="$1" ;;
  esac
  shift
done
[ ${#targets[@]} -gt 0 ] || targets=(profile_reader profile_writer catch_log journal spot_picture)
[ "$replay" -eq 0 ] || [ "$merge" -eq 0 ] || { echo "fuzz/run.sh: --merge goes with exploring, not --replay" >&2; exit 2; }

# What each target reads, and the largest input worth trying: a settings file or a catch log of a few
# kilobytes holds every case; a journal, room for a line longer than any record; a picture needs room
# for its headers and some pixels.
declare -A dictionary=([profile_reader]=profile [profile_writer]=profile [catch_log]=catch_log
                       [journal]=journal [spot_picture]=picture)
declare -A max_len=([profile_reader]=4096 [profile_writer]=4096 [catch_log]=8192 [journal]=12288
                    [spot_picture]=65536)
for target in "${targets[@]}"; do
  [ -n "${dictionary[$target]:-}" ] || { echo "fuzz/run.sh: no target named $target" >&2; exit 2; }
done

build=build-fuzz
if ! grep -q '^KELVARA_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=OFF \
    -DKELVARA_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target fuzzers
if [ -z "${KELVARA_FUZZ_PICTURES:-}" ] && [ ! -f build/game/res/rod0.png ]; then
  cmake --build "$build" -j"$(nproc)" --target pictures
  export KELVARA_FUZZ_PICTURES=$root/$build/game
fi

work=$root/$build/fuzz-run
mkdir -p "$work"
# The targets' own game folders go on a memory file system when there is one, and go with the run.
scratch=$(mktemp -d /dev/shm/kelvara-fuzz-run.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a target under the sanitizers. The given seconds only end a target that libFuzzer's own limits
# cannot stop (one that cannot even start); an input that runs for more than 10 s or grows the process
# past 2 GB fails as a crash does.
#
# A single block above 512 MB (eight times the largest picture the game accepts) is refused, as on a
# machine with little memory: the picture loaders ask for such blocks when a few bytes of a header say
# so (a BMP palette of four thousand million colours, pixels 1.7 GB into the file) with a call that may
# fail, and give up cleanly; a call that may not fail shows up as the crash it would be there. (The
# sanitizer would also spend seconds releasing such a block, untouched as it is.)
#
# The leak suppressions are the tests' own, which name fontconfig's functions and no whole library:
# they need the whole stack of each allocation (fast_unwind_on_malloc=0), and GLib's slice allocator
# would hide a GObject never released (G_SLICE=always-malloc).
sanitized() {
  local limit=$1 target=$2
  shift 2
  mkdir -p "$scratch/$target"
  timeout --kill-after=30 "$limit" env TMPDIR="$scratch/$target" G_SLICE=always-malloc \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:fast_unwind_on_malloc=0" \
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:max_allocation_size_mb=512 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/${target}_fuzzer" -timeout=10 -rss_limit_mb=2048 "$@"
}

# The lines of a target's log that say what went wrong.
show_fault() {
  grep -E '^(\*\*\* kelvara fuzz fault|==[0-9]+==( |)ERROR|SUMMARY|.*runtime error)' "$1" | head -5 | sed 's/^/    /'
}

explore_target() {
  local target=$1 dir=$work/$1
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp -r "fuzz/corpus/$target/." "$dir/corpus/"
  local status=0
  sanitized $((seconds + 300)) "$target" "$dir/corpus" \
      -dict="fuzz/${dictionary[$target]}.dict" -max_len="${max_len[$target]}" \
      -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/" >"$dir/log" 2>&1 || status=$?
  local executed
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$dir/artifacts")" ]; then
    echo "FAIL $target (exit $status) after ${executed:-?} inputs; log: $dir/log"
    show_fault "$dir/log"
    for kept in "$dir"/artifacts/*; do [ -e "$kept" ] && echo "    input kept: $kept"; done
    return 1
  fi
  echo "ok   $target: ${executed:-?} inputs in ${seconds} s"
}

# Every stored input of a target once, in a fixed order, all in one process. When that fails, each input
# runs again in a process of its own to name the ones at fault: a leak only shows when the process
# ends, and a crash keeps the inputs after it from running at all.
replay_target() {
  local target=$1 dir=$work/replay/$1 inputs=() status=0
  rm -rf "$dir"
  mkdir -p "$dir"
  mapfile -t inputs < <(find "fuzz/corpus/$target" -maxdepth 1 -type f | LC_ALL=C sort)
  if [ ${#inputs[@]} -eq 0 ]; then
    echo "FAIL $target: no stored inputs in fuzz/corpus/$target"
    return 1
  fi
  sanitized $((300 + 10 * ${#inputs[@]})) "$target" "${inputs[@]}" >"$dir/log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "ok   $target: ${#inputs[@]} stored inputs"
    return 0
  fi
  local input log alone named=0
  for input in "${inputs[@]}"; do
    log=$dir/$(basename "$input").log
    alone=0
    sanitized 300 "$target" "$input" >"$log" 2>&1 || alone=$?
    if [ "$alone" -ne 0 ]; then
      echo "FAIL $target on $input (exit $alone); log: $log"
      show_fault "$log"
      named=1
    fi
  done
  if [ "$named" -eq 0 ]; then
    echo "FAIL $target (exit $status) with its ${#inputs[@]} stored inputs in one process, though each" \
         "passes alone; log: $dir/log"
    show_fault "$dir/log"
  fi
  return 1
}

# Runs the given function for every target, as many targets at once as asked, then prints what each
# said; any target that did not say "ok" fails the run.
failed=0
for_each_target() {
  local pids=() pid target
  for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    "$1" "$target" >"$work/$target.result" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done
  for target in "${targets[@]}"; do
    cat "$work/$target.result"
    grep -q '^ok ' "$work/$target.result" || failed=1
  done
}

if [ "$replay" -eq 1 ]; then
  echo "Replaying the stored inputs of ${targets[*]}, $jobs at a time"
  for_each_target replay_target
  exit "$failed"
fi

echo "Fuzzing ${targets[*]} for $seconds s each, $jobs at a time"
for_each_target explore_target

if [ "$merge" -eq 1 ]; then
  for target in "${targets[@]}"; do
    sanitized 3600 "$target" -merge=1 -max_len="${max_len[$target]}" \
        "fuzz/corpus/$target" "$work/$target/corpus" >"$work/$target/merge.log" 2>&1 ||
      { echo "merging into fuzz/corpus/$target failed; see $work/$target/merge.log"; failed=1; }
  done
  du -sh fuzz/corpus
fi
exit "$failed"
