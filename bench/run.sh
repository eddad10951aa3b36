#!/usr/bin/env bash
# Builds the benchmarks and runs every one of them, then prints the median of each figure beside
# its budget:
#   frame    one busy fishing frame drawn headless by the       ≤ 1.2 ms
#            game's painter; Cairo drawing it beside, for comparison
#   logic    the same tick with drawing that does nothing       ≤ 10 µs
#   startup  start-up to the first frame, and resident memory   ≤ 250 ms, ≤ 120 MB
#   cooler   one cooler-view frame with 10,000 catches          ≤ 4 ms
#   journal  a journal of 100,000 catches read whole into the   ≤ 100 ms
#            fish book, as the book first opens
#   book     the book's busiest page with that journal, and a   ≤ 2 ms
#            frame turning to another page
#   present  a changed back buffer scaled into the window's     ≤ 2 ms at 734 × 688 (and no more
#            picture; Cairo's way beside it, for comparison     than Cairo's 0.66 ms), ≤ 2 ms at
#                                                               1600 × 1500, ≤ 4 ms at 3840 × 2160
#   mixer    a second of sound, eight sounds at once, mixed     ≤ 0.5 % of one core
#
#   bench/run.sh            (KELVARA_BUILD names the build folder, build by default)
#
# Extra arguments go to every benchmark program (e.g. --benchmark_repetitions=9).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
build=${KELVARA_BUILD:-build}
programs=(bench_frame bench_startup bench_cooler bench_journal bench_present bench_mixer)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target game "${programs[@]}"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for program in "${programs[@]}"; do
    "$build/bench/$program" --benchmark_counters_tabular=true "$@" | tee "$out/$program.txt"
    echo
done

# The median line of a benchmark (its name up to the first "/" of its options): name, time, then
# the counters as Google Benchmark prints them.
median() { grep -hE "^$1(/[a-z_]+:[^ ]*)?_median " "$out"/*.txt | head -n 1; }
echo "Medians (budget):"
printf '  %-52s  (≤ 1.2 ms; Cairo %s)\n' "$(median 'frame' | awk '{ print "frame   " $2, $3 }')" \
    "$(median 'frame_cairo' | awk '{ print $2, $3 }')"
printf '  %-52s  (≤ 10 us)\n' "$(median 'logic' | awk '{ print "logic   " $2, $3 }')"
printf '  %-52s  (≤ 250 ms, ≤ 120 MB)\n' \
    "$(median 'startup' | awk '{ printf "startup %s %s, first start %.0f ms, %.0f MB", $2, $3, $(NF-1), $NF }')"
printf '  %-52s  (≤ 4 ms)\n' "$(median 'cooler_frame/10000' | awk '{ print "cooler  " $2, $3 }')"
printf '  %-52s  (≤ 100 ms)\n' "$(grep -hE '^journal_read/100000 ' "$out"/*.txt | awk '{ print "journal " $2, $3 }')"
printf '  %-52s  (≤ 2 ms)\n' "$(grep -hE '^book_page/[0-9]+_median ' "$out"/*.txt |
    sort -k2 -g | tail -n 1 | awk '{ sub(/_median/, "", $1); print "book    " $2, $3 " (" $1 ")" }')"
printf '  %-52s  (≤ 2 ms)\n' "$(median 'book_turning' | awk '{ print "turning " $2, $3 }')"
present() {  # width/height, budget
    printf '  %-52s  (%s; Cairo %s)\n' \
        "$(median "present/$1" | awk -v size="${1/\// × }" '{ print "present " $2, $3 " at " size }')" \
        "$2" "$(median "present_cairo/$1" | awk '{ print $2, $3 }')"
}
present 734/688 '≤ 2 ms, ≤ 0.66 ms'
present 1600/1500 '≤ 2 ms'
present 3840/2160 '≤ 4 ms'
printf '  %-52s  (≤ 0.5 %%)\n' "$(median 'mixer_second' | awk '{ printf "mixer   %.3f %% of one core", $NF }')"
