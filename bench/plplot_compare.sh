#!/usr/bin/env bash
# Draws the benchmark polyline (10^6 points) to GKSPAK and PostScript with Plakor and to
# PostScript with PLplot's "psc" device in the same run, and prints the times, the file sizes and
# the ratios: our PostScript over PLplot's (the aim: at most 0.20), and our GKSPAK over our
# PostScript (at most 1.00). For scale, it also times writing each of our files' bytes alone (the
# same bytes in the same blocks, no plotting).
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
"$build/bench/plakor_bench" --benchmark_repetitions=5 --benchmark_format=json 2>/dev/null >"$work/ours.json"
column() { python3 "$top/bench/bench_result.py" "$work/ours.json" "$1" "$2"; }
null=$(column Null time)
gks=$(column Gkspak time); gks_b=$(column Gkspak bytes)
ours=$(column PostScript time); ours_b=$(column PostScript bytes)
gks_f=$(column GkspakFile time); ours_f=$(column PostScriptFile time)
theirs=$(cd "$work" && ./plplot_polyline "$work/plplot.ps" 5)
theirs_ms=$(awk -v s="$theirs" 'BEGIN { printf "%.1f", s * 1000 }')
theirs_b=$(stat -c %s "$work/plplot.ps")
echo "10^6-point polyline, best of 5 runs (ms) and file size (bytes):"
printf "  %-44s %10s ms\n" "Plakor, no writer (pen path and dispatch):" "$null" \
  "The GKSPAK file's bytes written alone:" "$gks_f" "The PostScript file's bytes written alone:" "$ours_f"
printf "  %-44s %10s ms %12s bytes\n" "Plakor, GKSPAK:" "$gks" "$gks_b" "Plakor, PostScript:" "$ours" "$ours_b" \
  "PLplot, psc:" "$theirs_ms" "$theirs_b"
awk -v a="$ours" -v b="$theirs_ms" -v c="$ours_b" -v d="$theirs_b" \
  'BEGIN { printf "Plakor PostScript / PLplot psc: time %.2f (aim: at most 0.20), size %.2f\n", a / b, c / d }'
awk -v a="$gks" -v b="$ours" -v c="$gks_b" -v d="$ours_b" \
  'BEGIN { printf "Plakor GKSPAK / Plakor PostScript: time %.2f (aim: at most 1.00), size %.2f\n", a / b, c / d }'
