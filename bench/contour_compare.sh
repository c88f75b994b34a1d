#!/usr/bin/env bash
# Contour lines (20 levels) and shaded contours (20 levels, 21 bands) of a smooth field on a
# 1000 x 1000 and a 4000 x 4000 grid, to PostScript with Plakor (contur, conshd) and with PLplot's
# "psc" device (plcont, plshades) in the same run; prints the best times and the ratios (ours over
# theirs) and the growth from 1000 to 4000 (16 times the cells).
# Needs the packages of tools/bench-packages.txt. Usage: bench/contour_compare.sh [BUILD] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
runs=${2:-3}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_contour_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_contours" "$top/bench/plplot_contours.c" \
   $(pkg-config --libs plplot) -lm
get() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
for n in 1000 4000; do
  "$build/bench/plakor_contour_bench" "$n" "$runs" "$work" >"$work/ours.$n"
  "$work/plplot_contours" "$n" "$runs" "$work" >"$work/theirs.$n"
  for what in contour shades; do
    ours=$(get $what "$work/ours.$n")
    theirs=$(get $what "$work/theirs.$n")
    awk -v n="$n" -v w="$what" -v a="$ours" -v b="$theirs" \
      'BEGIN { printf "%4d x %-4d %-8s Plakor %8.3f s  PLplot %8.3f s  ratio %.3f\n", n, n, w, a, b, a / b }'
  done
done
for what in contour shades; do
  awk -v w="$what" -v a="$(get $what "$work/ours.1000")" -v b="$(get $what "$work/ours.4000")" \
    'BEGIN { printf "Plakor %-8s growth 1000 -> 4000: %.1f (16 for linear)\n", w, b / a }'
done
