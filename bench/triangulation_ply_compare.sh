#!/usr/bin/env bash
# triang of 10^4, 10^5 and 10^6 random points beside scipy.spatial.Delaunay (Qhull) on the same
# points in the same run, with the growth per point (n log n expected); then the PLY export of
# 10^4 .. 10^6 triangles with shared corners, with the time per triangle (linear expected).
# Needs Debian's python3-scipy. Usage: bench/triangulation_ply_compare.sh [BUILD] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
runs=${2:-3}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_triangulation_ply_bench >/dev/null
work=${KEEP_DIR:-$(mktemp -d)}
[ -n "${KEEP_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
bench=$build/bench/plakor_triangulation_ply_bench
for n in 10000 100000 1000000; do
  read -r _ ours tris < <("$bench" triang "$n" "$runs" "$work/points.bin")
  theirs=$(/usr/bin/python3 - "$work/points.bin" "$runs" <<'PY'
import sys, time
import numpy as np
from scipy.spatial import Delaunay
pts = np.fromfile(sys.argv[1], dtype=np.float64).reshape(-1, 2)
best = 1e30
for _ in range(int(sys.argv[2])):
    t0 = time.perf_counter()
    Delaunay(pts)
    best = min(best, time.perf_counter() - t0)
print("%.4f" % best)
PY
)
  awk -v n="$n" -v a="$ours" -v b="$theirs" -v t="$tris" 'BEGIN {
    printf "triang %8d points: %d triangles  Plakor %.4f s (%.3f us/point/log2 n)  Qhull %.4f s  ratio %.3f\n",
           n, t, a, a / n / (log(n) / log(2)) * 1e6, b, a / b }'
done
for n in 10000 100000 1000000; do
  read -r _ secs verts tris < <("$bench" ply "$n" "$runs" "$work")
  awk -v s="$secs" -v v="$verts" -v t="$tris" 'BEGIN {
    printf "ply %8d triangles, %d shared vertices: %.4f s (%.1f ns/triangle)\n", t, v, s, s / t * 1e9 }'
done
