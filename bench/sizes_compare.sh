#!/usr/bin/env bash
# File sizes and the shared drawing path, in one run:
# - PNG: the pictures of bench/png_pictures.c (the benchmark polyline and shaded contours, at
#   853 x 603 and 3412 x 2412, index and RGB) beside PIL's PNG of the same pixels (libpng's
#   filters, zlib level 6); our encoding time on the polyline pictures, and with BASE the time
#   and size of the older tree's writer on the same pictures;
# - PDF: the page of the benchmark curve (graf + curve, 10^6 points) beside PLplot's pdfcairo,
#   size and time, and the PNG plot of the polyline beside pngcairo, time; the times are the
#   medians of ROUNDS (7) interleaved rounds;
# - the instructions of the shared drawing path under callgrind: everything the curve of the
#   PostScript benchmark costs but the device's writer (plk::curve without plk::xjdraw and
#   plk::xjdraw_run), for BUILD and, when given, for BASE, a build of an earlier tree.
# Needs the Debian packages of tools/bench-packages.txt (libbenchmark-dev, libplplot-dev,
# plplot-driver-cairo, python3-pil, valgrind).
# Usage: bench/sizes_compare.sh [BUILD] [BASE]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
base=${2:-}
rounds=${ROUNDS:-7}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target plakor_bench_raster plakor_bench_curve plakor_png_pictures >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for prog in plplot_curve plplot_polyline; do
  cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/$prog" "$top/bench/$prog.c" $(pkg-config --libs plplot) -lm
done
column() { python3 "$top/bench/bench_result.py" "$1" "$2" "$3"; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f\n", s * 1000 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# PNG sizes beside PIL's.
mkdir "$work/png"
"$build/bench/plakor_png_pictures" "$work/png"
echo "PNG files of the same pixels: Plakor and PIL (level 6):"
/usr/bin/python3 "$top/bench/png_sizes.py" "$work/png" 5
# The PNG writer alone, and with BASE the same benchmark built on the older tree (its sources are
# the folder BASE was configured from), the two runs interleaved.
encoders="$build/bench/plakor_bench_raster"
if [ -n "$base" ]; then
  base_src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$base/CMakeCache.txt")
  c++ -O3 -DNDEBUG -DPLK_DOUBLE -std=gnu++20 -I"$base_src/lib" -I"$top/bench" -I"$base" -I"$base/generated" \
    -I"$base/generated/include" "$top/bench/raster_bench.cpp" "$base/libplakor_static_d.a" -lbenchmark \
    $(pkg-config --libs libdeflate) -lm -lpthread -o "$work/raster_base"
  encoders="$encoders $work/raster_base"
fi
for r in 1 2 3; do
  k=0
  for prog in $encoders; do
    k=$((k + 1))
    "$prog" --benchmark_filter=Encode --benchmark_repetitions=3 --benchmark_format=json 2>/dev/null >"$work/encode$k.json"
    for name in Index Rgb IndexLarge RgbLarge; do
      column "$work/encode$k.json" "BM_PngEncode_$name" time >>"$work/encode$k.$name"
      column "$work/encode$k.json" "BM_PngEncode_$name" bytes >"$work/bytes$k.$name"
    done
  done
done
best() { sort -n "$1" | head -1; }
echo "The PNG writer alone on the polyline pictures, best of 3 x 3 interleaved runs:"
printf "  %-12s %10s %10s %10s %10s %8s\n" picture "ms" bytes "base ms" "base bytes" "time"
for name in Index Rgb IndexLarge RgbLarge; do
  if [ -n "$base" ]; then
    printf "  %-12s %10s %10s %10s %10s %8s\n" "$name" "$(best "$work/encode1.$name")" "$(cat "$work/bytes1.$name")" \
      "$(best "$work/encode2.$name")" "$(cat "$work/bytes2.$name")" \
      "$(awk -v a="$(best "$work/encode1.$name")" -v b="$(best "$work/encode2.$name")" 'BEGIN { printf "%.2f", a / b }')"
  else
    printf "  %-12s %10s %10s\n" "$name" "$(best "$work/encode1.$name")" "$(cat "$work/bytes1.$name")"
  fi
done
[ -n "$base" ] && echo "  (time: this build / base; aim: at most 1.30)"

# Times beside PLplot, interleaved.
for r in $(seq "$rounds"); do
  "$build/bench/plakor_bench_curve" --benchmark_filter='BM_Curve_Pdf$' --benchmark_format=json 2>/dev/null >"$work/pdf.json"
  column "$work/pdf.json" BM_Curve_Pdf time >>"$work/ours_pdf"
  (cd "$work" && ./plplot_curve pdfcairo "$work/cairo.pdf" solid 1) >>"$work/cairo_pdf"
  "$build/bench/plakor_bench_raster" --benchmark_filter='BM_Polyline_Png$' --benchmark_format=json 2>/dev/null >"$work/png.json"
  column "$work/png.json" BM_Polyline_Png time >>"$work/ours_png"
  ms "$(cd "$work" && ./plplot_polyline "$work/cairo.png" 1 pngcairo)" >>"$work/cairo_png"
done
ours_pdf=$(median <"$work/ours_pdf")
cairo_pdf=$(ms "$(median <"$work/cairo_pdf")")
ours_png=$(median <"$work/ours_png")
cairo_png=$(median <"$work/cairo_png")
pdf_b=$(column "$work/pdf.json" BM_Curve_Pdf bytes)
cairo_b=$(stat -c %s "$work/cairo.pdf")
echo "Medians of $rounds interleaved rounds:"
printf "  %-40s %8s ms %10s bytes\n" "Plakor, PDF of graf + curve (10^6):" "$ours_pdf" "$pdf_b" \
  "PLplot, pdfcairo of the same:" "$cairo_pdf" "$cairo_b"
printf "  %-40s %8s ms\n" "Plakor, PNG of the polyline (index):" "$ours_png" "PLplot, pngcairo of the same:" "$cairo_png"
awk -v a="$ours_pdf" -v b="$cairo_pdf" -v c="$pdf_b" -v d="$cairo_b" \
  'BEGIN { printf "Plakor PDF / pdfcairo: time %.2f (aim: at most 0.30), size %.2f (aim: at most 1.00)\n", a / b, c / d }'
awk -v a="$ours_png" -v b="$cairo_png" 'BEGIN { printf "Plakor PNG / pngcairo: time %.2f\n", a / b }'

# The shared drawing path under callgrind: one plot of the PostScript curve benchmark.
shared() {  # shared BUILD: the instructions of curve, and of curve without the writer
  local out="$work/callgrind.$RANDOM"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$1/bench/plakor_bench_curve" \
    --benchmark_filter='BM_Curve_PostScript$' --benchmark_min_time=0.000001 >/dev/null 2>&1
  callgrind_annotate --inclusive=yes "$out" 2>/dev/null | awk '
    function n(s) { gsub(",", "", s); return s + 0 }
    /plk::curve\(G_PLAKOR/ { c = n($1) } /plk::xjdraw_run\(/ { r = n($1) } /plk::xjdraw\(G_PLAKOR/ { d = n($1) }
    END { printf "%.1f M %.1f M\n", c / 1e6, (c - r - d) / 1e6 }'
}
echo "Instructions of curve (10^6 points, PostScript) under callgrind: all, and without the writer:"
printf "  %-10s %s\n" "this build" "$(shared "$build")"
[ -n "$base" ] && printf "  %-10s %s\n" "base" "$(shared "$base")"
exit 0
