#!/usr/bin/env bash
# Draws the benchmark polyline (10^6 points) to PostScript with Plakor and with PLplot's "psc"
# device in the same run and prints the times and their ratio (ours over theirs).
# Needs the Debian packages libbenchmark-dev and libplplot-dev. Usage: bench/plplot_compare.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_polyline" "$top/bench/plplot_polyline.c" \
   $(pkg-config --libs plplot) -lm

# Plakor: the best of five repetitions of each benchmark, in milliseconds.
"$build/bench/plakor_bench" --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
best() {  # best() NAME: the smallest real time of the benchmark's repetitions
  awk -F, -v n="\"BM_Polyline_$1\"" '$1 == n { if (m == "" || $3 < m) m = $3 } END { print m }' "$work/ours.csv"
}
null=$(best Null)
gks=$(best Gkspak)
ours=$(best PostScript)
theirs=$(cd "$work" && ./plplot_polyline "$work/plplot.ps" 5)
theirs_ms=$(awk -v s="$theirs" 'BEGIN { printf "%.1f", s * 1000 }')
echo "10^6-point polyline, best of 5 runs (ms):"
echo "  Plakor, no writer (pen path and dispatch): $null"
echo "  Plakor, GKSPAK:                            $gks"
echo "  Plakor, PostScript:                        $ours"
echo "  PLplot, psc:                               $theirs_ms"
awk -v a="$ours" -v b="$theirs_ms" 'BEGIN { printf "Plakor PostScript / PLplot psc: %.2f\n", a / b }'
