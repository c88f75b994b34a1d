#!/usr/bin/env bash
# A shaded surface of N x N cells (default 700: 980 000 triangles) drawn through the z-buffer into a
# 2000 x 2000 PNG with Plakor, as triangles (zbftri) and as the grid of surshd in smooth shading,
# and the same surface with PLplot's plsurf3d to "pngcairo" at 2000 x 2000 in the same run: the
# best times, Plakor's triangles per second and the ratios (ours over theirs). Needs the packages of tools/bench-packages.txt.
# Usage: bench/zbuffer_compare.sh [BUILD] [RUNS] [N]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
runs=${2:-3}
n=${3:-700}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_zbuffer_bench >/dev/null
work=${KEEP_DIR:-$(mktemp -d)}
[ -n "${KEEP_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_surface" "$top/bench/plplot_surface.c" \
   $(pkg-config --libs plplot) -lm
get() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
"$build/bench/plakor_zbuffer_bench" "$n" "$runs" "$work" >"$work/ours"
"$work/plplot_surface" "$n" "$runs" "$work/plplot_surface.png" >"$work/theirs"
ours=$(get zbuffer "$work/ours")
grid=$(get surshd "$work/ours")
tris=$(get triangles "$work/ours")
theirs=$(get surface "$work/theirs")
awk -v n="$n" -v a="$ours" -v s="$grid" -v b="$theirs" -v t="$tris" \
  'BEGIN { printf "%d x %d cells: Plakor zbftri %.3f s (%.2f million triangles/s), surshd %.3f s  PLplot plsurf3d %.3f s  ratios %.3f, %.3f\n", n, n, a, t / a / 1e6, s, b, a / b, s / b }'
