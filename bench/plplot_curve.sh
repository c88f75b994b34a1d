#!/usr/bin/env bash
# graf plus curve with Plakor and an axis box plus plline with PLplot, in the same run, on
# PostScript, SVG and PDF: 10^6 points solid, the same with a symbol on every 100th point, and a
# spline through 10^4 points (10^4 steps; PLplot draws the 10^4 data points). Prints the times
# and the ratios ours over theirs (the aim: at most 0.20 each).
# Needs the Debian packages libbenchmark-dev, libplplot-dev and plplot-driver-cairo.
# Usage: bench/plplot_curve.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_bench_curve >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_curve" "$top/bench/plplot_curve.c" \
   $(pkg-config --libs plplot) -lm

# Plakor: the best of five repetitions of each benchmark (ms).
"$build/bench/plakor_bench_curve" --benchmark_repetitions=5 --benchmark_format=json 2>/dev/null >"$work/ours.json"
column() { python3 "$top/bench/bench_result.py" "$work/ours.json" "$1" time; }
echo "graf + curve, best of 5 runs (ms): Plakor, PLplot, ratio (aim: at most 0.20)"
for kind in Curve Symbols Spline; do
  case $kind in Curve) arg=solid ;; Symbols) arg=symbols ;; Spline) arg=spline ;; esac
  for dev in PostScript:psc:ps Svg:svg:svg Pdf:pdfcairo:pdf; do
    IFS=: read -r ours_name theirs_dev ext <<<"$dev"
    ours=$(column "BM_${kind}_${ours_name}")
    theirs=$(cd "$work" && ./plplot_curve "$theirs_dev" "$work/plplot.$ext" "$arg" 5)
    theirs_ms=$(awk -v s="$theirs" 'BEGIN { printf "%.1f", s * 1000 }')
    awk -v k="$arg" -v d="$ours_name" -v a="$ours" -v b="$theirs_ms" \
      'BEGIN { printf "  %-8s %-11s %9.1f %9.1f   %.3f\n", k, d, a, b, a / b }'
  done
done
