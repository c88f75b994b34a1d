#!/usr/bin/env bash
# The software fill and sortr2 at 10^5, 10^6 and 10^7 points with Plakor, and the same hatch
# fill with PLplot's "psc" device in the same run: the times, and the growth from 10^5 to 10^7
# points beside that of n log n (140). PLplot has no sort of its own to compare with; sortr1 and
# sortr2 of 10^6 keys all equal or of ten values stand beside random keys and std::sort.
# Needs the Debian packages libbenchmark-dev and libplplot-dev. Usage: bench/plplot_fill_sort.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_bench_fill_sort >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_fill" "$top/bench/plplot_fill.c" \
   $(pkg-config --libs plplot) -lm

# Plakor: the best of three repetitions of each benchmark, in milliseconds.
"$build/bench/plakor_bench_fill_sort" --benchmark_repetitions=3 --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
best() {  # best() NAME N: the smallest real time of the benchmark's repetitions
  awk -F, -v n="\"BM_$1/$2\"" '$1 == n { if (m == "" || $3 < m) m = $3 } END { printf "%.1f", m }' "$work/ours.csv"
}
(cd "$work" && ./plplot_fill plplot.ps 3) >"$work/theirs.txt"
theirs() { awk -v n="$1" '$1 == n { printf "%.1f", $2 * 1000 }' "$work/theirs.txt"; }
growth() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b / a }'; }

printf "%-34s %10s %10s %10s %8s\n" "best of 3 runs (ms)" "10^5" "10^6" "10^7" "growth"
row() {  # row() LABEL T5 T6 T7
  printf "%-34s %10s %10s %10s %8s\n" "$1" "$2" "$3" "$4" "$(growth "$2" "$4")"
}
for b in Areaf_HatchPostScript Areaf_SolidGkspak Sortr2 Sortr2_ThirdNaN; do
  row "Plakor $b" "$(best $b 100000)" "$(best $b 1000000)" "$(best $b 10000000)"
done
row "PLplot plfill, psc, hatch" "$(theirs 100000)" "$(theirs 1000000)" "$(theirs 10000000)"
echo "n log n grows by 140 from 10^5 to 10^7 points, n log^2 n by 196"
echo
# Many equal keys against random ones at 10^6, beside std::sort of the same keys.
printf "%-34s %10s\n" "best of 3 runs (ms), 10^6 keys" "time"
for b in Sortr1_Random Sortr1_Equal Sortr1_TenKeys Sortr2_Equal Sortr2_TenKeys StdSort_Random StdSort_TenKeys; do
  printf "%-34s %10s\n" "$b" "$(best $b 1000000)"
done
