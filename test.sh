#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the optimised build first (the
# others draw with the pictures and play the sounds it makes), then side by side its tests, the unit
# tests and a short soak of the whole game again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded parts under ThreadSanitizer, the fuzz corpus replayed, and
# the Windows build with its tests under Wine and its packages, and the browser build with its tests
# under node and in headless Chromium.
#
# The steps after the first run at once, each with its output in build-logs/<step>.log, shown whole
# as the step ends; the run fails when any step failed, and names them. Each step is a function
# below; a new one is a function and a start_step line.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/packages.sh
ensure_packages "${KELVARA_PLAY_PACKAGES[@]}" "${KELVARA_TEST_PACKAGES[@]}" "${KELVARA_WINDOWS_PACKAGES[@]}" \
                "${KELVARA_WEB_PACKAGES[@]}"
jobs=$(nproc)

optimised_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=ON
  cmake --build build -j"$jobs"
}

optimised_tests() {
  ctest --test-dir build --output-on-failure -j"$jobs"
}

sanitized_tests() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVARA_TESTS=ON -DKELVARA_SANITIZE=ON
  cmake --build build-sanitize -j"$jobs" --target unit_tests soak
  # GLib's slice allocator would keep a forgotten object out of the leak checker's sight (the unit
  # tests can take the setting only from here).
  G_SLICE=always-malloc ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L 'unit|soak'
}

# The parts that run on more than one thread (pictures decoded ahead, the sound output and its
# mixer, the frame scaler's second thread, the real start-up and play of the GTK kit) under
# ThreadSanitizer, with the main build's pictures.
thread_tests() {
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=ON -DKELVARA_SANITIZE_THREADS=ON
  cmake --build build-tsan -j"$jobs" --target thread_tests kelvara
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threads
}

# Every stored input of the fuzz targets (the readers of the settings file, the catch log, the
# journal and the fishing-spot pictures, built with clang in build-fuzz/) run once: the same inputs on
# every run, so only a change to the game can fail it. Exploring for new inputs is fuzz/run.sh 600 --merge.
fuzz_replay() {
  fuzz/run.sh --replay --jobs "$jobs"
}

# The Windows build from the same sources, its tests run under Wine, and its packages.
windows_build() {
  scripts/windows.sh
}

# The browser build from the same sources: the portable tests under node, the page in headless
# Chromium, and its zip. On a machine of few cores it waits for the Windows step: both drive real
# programs (Wine's, Chromium's) whose waits and sound levels a machine whose every core is compiling
# cannot be trusted to keep.
web_build() {
  if [ "$jobs" -lt 6 ] && [ -n "${step_pid[windows]:-}" ]; then
    echo "waiting for the Windows step to end, on $jobs cores"
    while kill -0 "${step_pid[windows]}" 2>/dev/null; do sleep 2; done
  fi
  scripts/web.sh
}

# --- running the steps ---
logs=build-logs
mkdir -p "$logs"
declare -A step_pid=() step_started=()

# start_step <name> <command...>: runs the command in the background, its output in
# build-logs/<name>.log.
start_step() {
  local name=$1
  shift
  echo "=== $name: started (output in $logs/$name.log)"
  ("$@") </dev/null >"$logs/$name.log" 2>&1 &
  step_pid[$name]=$!
  step_started[$name]=$SECONDS
}

# wait_steps: as each step ends, shows its output and how long it took; fails when any step failed.
wait_steps() {
  local failed=() name pid status
  while [ ${#step_pid[@]} -gt 0 ]; do
    status=0
    wait -n -p pid "${step_pid[@]}" || status=$?
    for name in "${!step_pid[@]}"; do [ "${step_pid[$name]}" = "$pid" ] && break; done
    unset "step_pid[$name]"
    cat "$logs/$name.log"
    if [ "$status" -eq 0 ]; then
      echo "=== $name: passed in $((SECONDS - step_started[$name])) s"
    else
      echo "=== $name: FAILED (exit $status) in $((SECONDS - step_started[$name])) s; output in $logs/$name.log"
      failed+=("$name")
    fi
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "=== failed: ${failed[*]}"
    return 1
  fi
}

started=$SECONDS
optimised_build
echo "=== optimised_build: done in $((SECONDS - started)) s"

start_step optimised_tests optimised_tests
start_step sanitized_tests sanitized_tests
start_step thread_tests thread_tests
start_step fuzz_replay fuzz_replay
start_step windows windows_build
start_step web web_build
wait_steps
echo "=== every step passed in $((SECONDS - started)) s"
