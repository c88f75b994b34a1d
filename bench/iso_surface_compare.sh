#!/usr/bin/env bash
# The iso-surface of a sphere and of a gyroid on a 256^3 grid: isopts (the count, then the
# triangles) beside scikit-image's marching_cubes with Lorensen's table on the same field in the
# same run, and suriso of the same field lit through the z-buffer into a PNG.
# Needs Debian's python3-skimage. Usage: bench/iso_surface_compare.sh [BUILD] [RUNS] [N]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
runs=${2:-3}
n=${3:-256}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_iso_surface_bench >/dev/null
work=${KEEP_DIR:-$(mktemp -d)}
[ -n "${KEEP_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
bench=$build/bench/plakor_iso_surface_bench
for field in sphere gyroid; do
  level=$([ "$field" = gyroid ] && echo 0.3071 || echo 0.6413)
  read -r _ counted ours tris < <("$bench" iso "$field" "$n" "$runs" "$work/field.bin")
  read -r theirs faces < <(/usr/bin/python3 - "$work/field.bin" "$n" "$level" "$runs" <<'PY'
import sys, time
import numpy as np
from skimage.measure import marching_cubes
n = int(sys.argv[2])
v = np.fromfile(sys.argv[1], dtype=np.float64).reshape(n, n, n)
best = 1e30
for _ in range(int(sys.argv[4])):
    t0 = time.perf_counter()
    verts, faces, _, _ = marching_cubes(v, float(sys.argv[3]), method="lorensen")
    best = min(best, time.perf_counter() - t0)
print("%.4f %d" % (best, len(faces)))
PY
)
  read -r _ drawn < <("$bench" draw "$field" "$n" "$work/$field.png")
  awk -v f="$field" -v n="$n" -v c="$counted" -v a="$ours" -v b="$theirs" -v t="$tris" -v s="$faces" -v d="$drawn" 'BEGIN {
    printf "%s %d^3: Plakor %d triangles: count %.4f s, triangles %.4f s, both %.4f s; scikit-image %d triangles %.4f s; ratio %.3f (triangles alone %.3f); suriso to PNG %.3f s\n",
           f, n, t, c, a - c, a, s, b, a / b, (a - c) / b, d }'
done
