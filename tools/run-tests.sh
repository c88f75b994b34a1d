#!/usr/bin/env bash
# Builds and runs every test: the plain build, then ASan+UBSan, then the thread tests under TSan,
# then the fuzz targets. PLK_JOBS sets the build and test jobs (default: the number of processors).
#
# A test run leaves most processors idle (the window tests take the test display one at a time),
# so the next stage's build runs meanwhile, at the lowest priority, and the tests keep the
# processors they ask for. A build's output goes to its log, shown when it fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${PLK_JOBS:-$(nproc)}
"$top/tools/install-deps.sh" tests

# The window tests draw on X servers of their own: Xvfb with a 24-bit, a 16-bit and an 8-bit
# PseudoColor screen, one server for the single-precision window tests (and the programs'), one
# for the double-precision ones, so that the two groups, each one test at a time, run side by
# side. They find them in PLK_TEST_DISPLAY and PLK_TEST_DISPLAY_D; no other test sees a display
# (DISPLAY is unset), so none of them opens a window by the console choice. A server does not
# reset when its last client leaves (-noreset): a reset takes it away for a moment after every test.
unset DISPLAY
xvfb_log=$(mktemp)
builds=()  # the background builds, ended with the script
xvfb_pids=()
display_files=()
cleanup() {
  for pid in "${builds[@]}" "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "${display_files[@]}" "$xvfb_log"
}
trap cleanup EXIT
start_display() {  # start_display VARIABLE: a new server, its display name into VARIABLE
  local file
  file=$(mktemp)
  display_files+=("$file")
  Xvfb -displayfd 8 -nolisten tcp -noreset -screen 0 1280x1024x24 -screen 1 1280x1024x16 -screen 2 1280x1024x8 \
    8> "$file" 2>> "$xvfb_log" &
  xvfb_pids+=($!)
  for _ in $(seq 100); do [[ -s "$file" ]] && break; sleep 0.1; done
  export "$1=:$(head -n1 "$file")"
}
start_display PLK_TEST_DISPLAY
start_display PLK_TEST_DISPLAY_D

configure() {  # configure NAME SANITIZER SUITES
  cmake -S "$top" -B "$top/build/test-$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLK_SANITIZE="$2" \
    -DPLK_TEST_SUITES="$3" -DPLK_TEST_TWO_DISPLAYS=ON >/dev/null
}
# Builds a configured tree in the background at the lowest priority; its process id goes to
# builds, its output to build/test-NAME.log.
build_behind() {  # build_behind NAME [targets]
  local name=$1
  shift
  nice -n 19 cmake --build "$top/build/test-$name" -j "$jobs" "$@" > "$top/build/test-$name.log" 2>&1 &
  builds+=($!)
}
# Waits for the background build of NAME (its process id PID).
await() {  # await NAME PID
  if ! wait "$2"; then
    cat "$top/build/test-$1.log"
    echo "the build test-$1 failed"
    exit 1
  fi
  echo "built test-$1"
}
run_tests() {  # run_tests NAME [ctest arguments]
  local dir="$top/build/test-$1"
  shift
  (cd "$dir" && ctest -j "$jobs" --output-on-failure "$@")
}

# The sanitizers' options, for the test listing of their builds as for the tests.
asan_options=allocator_may_return_null=1:detect_leaks=1
ubsan_options=print_stacktrace=1
tsan_options=halt_on_error=1

configure plain "" ""
cmake --build "$top/build/test-plain" -j "$jobs"
configure asan "address,undefined" ""
ASAN_OPTIONS=$asan_options UBSAN_OPTIONS=$ubsan_options build_behind asan
asan_build=$!
run_tests plain

await asan "$asan_build"
# The thread tests only: the TSan build compiles no other test file.
configure tsan "thread" Thread
TSAN_OPTIONS=$tsan_options build_behind tsan
tsan_build=$!
# The fuzz targets of the readers of outside data, a few seconds each (clang's libFuzzer). The
# fuzz build is also the build without X: the headless window layer.
cmake -S "$top" -B "$top/build/test-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLK_TESTS=OFF -DPLK_FUZZ=ON \
  -DPLK_WINDOWS=HEADLESS -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
build_behind fuzz --target fuzz_targets
fuzz_build=$!
ASAN_OPTIONS=$asan_options UBSAN_OPTIONS=$ubsan_options run_tests asan

await tsan "$tsan_build"
TSAN_OPTIONS=$tsan_options run_tests tsan -R '^[sd]\.Thread'
await fuzz "$fuzz_build"
# Four at a time: each may take up to its memory limit (-rss_limit_mb of fuzz/CMakeLists.txt).
(cd "$top/build/test-fuzz" && ctest -j 4 --output-on-failure -R '^fuzz\.')
