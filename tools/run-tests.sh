#!/usr/bin/env bash
# Builds and runs every test: the plain build, then ASan+UBSan, then the thread tests under TSan.
# PLK_JOBS sets the build and test jobs (default: the number of processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${PLK_JOBS:-$(nproc)}
"$top/tools/install-deps.sh" tests

# The window tests draw on an X server of their own: Xvfb with a 24-bit, a 16-bit and an 8-bit
# PseudoColor screen. They find it in PLK_TEST_DISPLAY; no other test sees a display (DISPLAY is
# unset), so none of them opens a window by the console choice. The server does not reset when its
# last client leaves (-noreset): a reset takes it away for a moment after every test.
unset DISPLAY
xvfb_log=$(mktemp)
display_file=$(mktemp)
Xvfb -displayfd 8 -nolisten tcp -noreset -screen 0 1280x1024x24 -screen 1 1280x1024x16 -screen 2 1280x1024x8 \
  8> "$display_file" 2> "$xvfb_log" &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file" "$xvfb_log"' EXIT
for _ in $(seq 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
export PLK_TEST_DISPLAY=":$(head -n1 "$display_file")"

run() {  # run NAME SANITIZER SUITES [ctest arguments]; SUITES: the prefix of the suites built, or ""
  local dir="$top/build/test-$1" san=$2 suites=$3
  shift 3
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLK_SANITIZE="$san" \
    -DPLK_TEST_SUITES="$suites" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest -j "$jobs" --output-on-failure "$@")
}

run plain "" ""
ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run asan "address,undefined" ""
# The thread tests only: the TSan build compiles no other test file.
TSAN_OPTIONS=halt_on_error=1 run tsan "thread" Thread -R '^[sd]\.Thread'

# The fuzz targets of the readers of outside data, a few seconds each (clang's libFuzzer).
fuzz="$top/build/test-fuzz"
# The fuzz build is also the build without X: the headless window layer.
cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLK_TESTS=OFF -DPLK_FUZZ=ON -DPLK_WINDOWS=HEADLESS \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$fuzz" -j "$jobs" --target fuzz_targets
(cd "$fuzz" && ctest --output-on-failure -R '^fuzz\.')
