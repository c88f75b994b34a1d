#!/usr/bin/env bash
# Builds and runs every test: the plain build, then ASan+UBSan, then the thread tests under TSan.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/tools/install-deps.sh"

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
cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLK_TESTS=OFF -DPLK_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$fuzz" -j "$jobs" --target fuzz_targets
(cd "$fuzz" && ctest --output-on-failure -R '^fuzz\.')
