#!/usr/bin/env bash
# Draws the benchmark polyline (10^6 points) into a PNG of the default page size (853 x 603
# pixels) with Plakor, with PLplot's "pngcairo" device and with matplotlib's Agg (path
# simplification off) in the same run, and prints the times and the ratios (ours over theirs).
# Needs the Debian packages libbenchmark-dev, libplplot-dev, plplot-driver-cairo and
# python3-matplotlib. Usage: bench/plplot_png.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target plakor_bench_raster >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_polyline" "$top/bench/plplot_polyline.c" \
   $(pkg-config --libs plplot) -lm

# Plakor: the best of five repetitions of each benchmark, in milliseconds.
"$build/bench/plakor_bench_raster" --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
best() {  # best() NAME: the smallest real time of the benchmark's repetitions
  awk -F, -v n="\"BM_Polyline_$1\"" '$1 == n { if (m == "" || $3 < m) m = $3 } END { print m }' "$work/ours.csv"
}
index=$(best Png)
rgba=$(best PngRgb)
ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }
cairo=$(ms "$(cd "$work" && ./plplot_polyline "$work/plplot.png" 5 pngcairo)")
agg=""
if /usr/bin/python3 -c "import matplotlib" 2>/dev/null; then
  agg=$(ms "$(/usr/bin/python3 "$top/bench/matplotlib_png.py" "$work/agg.png" 5)")
fi
echo "10^6-point polyline into an 853 x 603 PNG, best of 5 runs (ms):"
echo "  Plakor, index image:             $index"
echo "  Plakor, RGBA image:              $rgba"
echo "  PLplot, pngcairo:                $cairo"
[ -n "$agg" ] && echo "  matplotlib, Agg (no simplify):   $agg"
awk -v a="$index" -v b="$cairo" 'BEGIN { printf "Plakor index PNG / PLplot pngcairo: %.3f\n", a / b }'
awk -v a="$rgba" -v b="$cairo" 'BEGIN { printf "Plakor RGBA PNG / PLplot pngcairo:  %.3f\n", a / b }'
if [ -n "$agg" ]; then
  awk -v a="$index" -v b="$agg" 'BEGIN { printf "Plakor index PNG / matplotlib Agg:  %.3f\n", a / b }'
fi
