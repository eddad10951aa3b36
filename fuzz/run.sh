#!/usr/bin/env bash
# Builds the fuzz targets (clang, in build-fuzz/) and runs each for a while from a copy of its corpus.
#
#   fuzz/run.sh [seconds per target] [--jobs N] [--merge] [target ...]
#
#   seconds    how long each target runs (default 30); fuzz/run.sh 600 for a long run
#   --jobs N   targets run at once (default 2)
#   --merge    afterwards, add the inputs that reached new code to fuzz/corpus/<target>/
#   target     profile_reader, profile_writer, catch_log, spot_picture (default: all)
#
# Exits non-zero when a target crashed, leaked, timed out or ran out of memory, naming the target and
# the input it kept (in build-fuzz/fuzz-run/<target>/). The pictures the cooler is drawn with come from
# the main build's game folder, or from KELVARA_FUZZ_PICTURES; without either they are painted here.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
root=$PWD

seconds=30
jobs=2
merge=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --merge) merge=1 ;;
    --jobs) jobs="$2"; shift ;;
    --jobs=*) jobs="${1#--jobs=}" ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *[!0-9]*) targets+=("$1") ;;
    *) seconds="$1" ;;
  esac
  shift
done
[ ${#targets[@]} -gt 0 ] || targets=(profile_reader profile_writer catch_log spot_picture)

# What each target reads, and the largest input worth trying: a settings file or a catch log of a few
# kilobytes holds every case; a picture needs room for its headers and some pixels.
declare -A dictionary=([profile_reader]=profile [profile_writer]=profile [catch_log]=catch_log
                       [spot_picture]=picture)
declare -A max_len=([profile_reader]=4096 [profile_writer]=4096 [catch_log]=8192 [spot_picture]=65536)
for target in "${targets[@]}"; do
  [ -n "${dictionary[$target]:-}" ] || { echo "fuzz/run.sh: no target named $target" >&2; exit 2; }
done

build=build-fuzz
if ! grep -q '^KELVARA_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=OFF \
    -DKELVARA_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j2 --target fuzzers
if [ -z "${KELVARA_FUZZ_PICTURES:-}" ] && [ ! -f build/game/res/rod0.png ]; then
  cmake --build "$build" -j2 --target pictures
  export KELVARA_FUZZ_PICTURES=$root/$build/game
fi

work=$root/$build/fuzz-run
mkdir -p "$work"
# The targets' own game folders go on a memory file system when there is one, and go with the run.
scratch=$(mktemp -d /dev/shm/kelvara-fuzz-run.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_target() {
  local target=$1 dir=$work/$1
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$scratch/$target"
  cp -r "fuzz/corpus/$target/." "$dir/corpus/"
  local status=0
  # The run stops by itself; the outer limit only catches a target that cannot even start. A single
  # block above 512 MB (eight times the largest picture the game accepts) is refused, as on a machine
  # with little memory: the picture loaders ask for such blocks when a few bytes of a header say so (a
  # BMP palette of four thousand million colours, pixels 1.7 GB into the file) with a call that may
  # fail, and give up cleanly; a call that may not fail shows up as the crash it would be there. (The
  # sanitizer would also spend seconds releasing such a block, untouched as it is.)
  TMPDIR=$scratch/$target \
  LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp \
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:max_allocation_size_mb=512 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout --kill-after=30 $((seconds + 300)) \
    "$build/fuzz/${target}_fuzzer" "$dir/corpus" \
      -dict="fuzz/${dictionary[$target]}.dict" -max_len="${max_len[$target]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/" >"$dir/log" 2>&1 || status=$?
  local executed
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$dir/artifacts")" ]; then
    echo "FAIL $target (exit $status) after ${executed:-?} inputs; log: $dir/log"
    grep -E '^(\*\*\* kelvara fuzz fault|==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$dir/log" | head -5 | sed 's/^/    /'
    for kept in "$dir"/artifacts/*; do [ -e "$kept" ] && echo "    input kept: $kept"; done
    return 1
  fi
  echo "ok   $target: ${executed:-?} inputs in ${seconds} s"
}

echo "Fuzzing ${targets[*]} for $seconds s each, $jobs at a time"
pids=()
failed=0
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" > "$work/$target.result" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
for target in "${targets[@]}"; do
  cat "$work/$target.result"
  grep -q '^ok ' "$work/$target.result" || failed=1
done

if [ "$merge" -eq 1 ]; then
  for target in "${targets[@]}"; do
    LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp TMPDIR=$scratch/$target \
    ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=512 \
      "$build/fuzz/${target}_fuzzer" -merge=1 -rss_limit_mb=2048 -max_len="${max_len[$target]}" -timeout=10 \
        "fuzz/corpus/$target" "$work/$target/corpus" >"$work/$target/merge.log" 2>&1 ||
      { echo "merging into fuzz/corpus/$target failed; see $work/$target/merge.log"; failed=1; }
  done
  du -sh fuzz/corpus
fi
exit "$failed"
