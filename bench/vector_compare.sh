#!/usr/bin/env bash
# Vector fields to PostScript: vecmat on a 1000 x 1000 field beside PLplot's plvect (psc device)
# in the same run, stream with automatic seeding on a 512 x 512 field and licpts on a 1024 x 1024
# texture; each at half and full size. Prints the best times, the ratio of vecmat over plvect and
# the growth from half to full size (4 for linear in the nodes or pixels).
# Needs the packages of tools/bench-packages.txt. Usage: bench/vector_compare.sh [BUILD] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
runs=${2:-3}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_vector_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 $(pkg-config --cflags plplot) -o "$work/plplot_vectors" "$top/bench/plplot_vectors.c" \
   $(pkg-config --libs plplot) -lm
"$build/bench/plakor_vector_bench" 1000 512 1024 "$runs" "$work" | grep -E '^(vecmat|stream|licpts) ' >"$work/ours"
"$work/plplot_vectors" 1000 "$runs" "$work" >"$work/theirs"
awk 'NR == FNR { theirs[$2] = $3; next }
     { t[$1, ++k[$1]] = $3; s[$1, k[$1]] = $2
       printf "%-7s %5d  Plakor %8.3f s", $1, $2, $3
       if ($1 == "vecmat") printf "  PLplot %8.3f s  ratio %.3f", theirs[$2], $3 / theirs[$2]
       printf "\n" }
     END { for (w in k) if (k[w] == 2) printf "Plakor %-7s growth %d -> %d: %.2f (4 for linear)\n", w, s[w, 1], s[w, 2], t[w, 2] / t[w, 1] }' \
  "$work/theirs" "$work/ours"
