#!/usr/bin/env bash
# Draws 10^3, 10^4 and 10^5 characters in texts of 100 characters to PostScript and SVG with
# Plakor and with PLplot's "ps" (Hershey strokes, as Plakor draws) and "svg" (SVG text elements,
# no strokes: not the same work) devices in the same run, and prints the time per character
# (ns): it stays flat as the amount grows when the text path has no quadratic cost.
# Also the cost of measuring one text given as a string of N characters (it holds 256 codes).
# Needs the Debian packages libbenchmark-dev and libplplot-dev.
# Usage: bench/plplot_text.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_bench_text >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_text" "$top/bench/plplot_text.c" \
   $(pkg-config --libs plplot) -lm

"$build/bench/plakor_bench_text" --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
best() {  # best NAME: the smallest real time of the benchmark (in its unit)
  awk -F, -v n="\"$1\"" '$1 == n { if (m == "" || $3 < m) m = $3 } END { print m }' "$work/ours.csv"
}
echo "Characters drawn in texts of 100, best of 5 runs: ns per character"
printf "  %-8s %14s %14s %14s %14s\n" "N" "Plakor POST" "PLplot ps" "Plakor SVG" "PLplot svg"
for n in 1000 10000 100000; do
  ps=$(best "BM_Text_PostScript/$n"); svg=$(best "BM_Text_Svg/$n")
  t_ps=$(cd "$work" && ./plplot_text ps "$work/p.ps" "$n" 5)
  t_svg=$(cd "$work" && ./plplot_text svg "$work/p.svg" "$n" 5)
  awk -v n="$n" -v a="$ps" -v b="$t_ps" -v c="$svg" -v d="$t_svg" \
    'BEGIN { printf "  %-8d %14.0f %14.0f %14.0f %14.0f\n", n, a * 1e6 / n, b * 1e9 / n, c * 1e6 / n, d * 1e9 / n }'
done
echo "Measuring one text given as a string of N characters (us per call):"
for n in 1000 10000 100000; do printf "  %-8d %10s\n" "$n" "$(best "BM_Text_LongString/$n")"; done
