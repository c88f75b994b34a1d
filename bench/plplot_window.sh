#!/usr/bin/env bash
# The window benchmark (bench/window_shapes.h: a 10^6-segment polyline and 10^5 filled
# quadrilaterals) drawn into an 853 x 603 X11 window on an Xvfb server of its own, with Plakor's
# X11 window layer and with PLplot's "xwin" and "xcairo" devices in the same run; prints the best
# times and the ratios (ours over theirs; the aim: at most 0.5 of xwin).
# Needs the packages of tools/bench-packages.txt and xvfb. Usage: bench/plplot_window.sh [BUILD] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build/bench}")
runs=${2:-3}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON -DPLK_WINDOWS=X11 >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target plakor_window_bench >/dev/null
work=$(mktemp -d)
display_file="$work/display"
Xvfb -displayfd 8 -nolisten tcp -noreset -screen 0 1280x1024x24 8>"$display_file" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")"
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_window" "$top/bench/plplot_window.c" \
   $(pkg-config --libs plplot) -lm
get() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
(cd "$work" && "$build/bench/plakor_window_bench" "$runs" >"$work/ours")
for dev in xwin xcairo; do (cd "$work" && ./plplot_window "$dev" "$runs" >"$work/$dev" 2>/dev/null); done
echo "853 x 603 X11 window on Xvfb, best of $runs runs (plot start to end, everything drawn):"
for what in lines polygons; do
  ours=$(get $what "$work/ours")
  xwin=$(get $what "$work/xwin")
  xcairo=$(get $what "$work/xcairo")
  awk -v w="$what" -v a="$ours" -v b="$xwin" -v c="$xcairo" \
    'BEGIN { printf "  %-8s Plakor %7.3f s  PLplot xwin %7.3f s  xcairo %7.3f s  ratio to xwin %.3f (aim: at most 0.5), to xcairo %.3f\n", w, a, b, c, a / b, a / c }'
done
