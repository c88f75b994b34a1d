#!/usr/bin/env bash
# Draws the benchmark polyline (10^6 points) to SVG and PDF (compressed and uncompressed) with
# Plakor and with PLplot's "svg" and "pdfcairo" devices in the same run, and prints the times,
# the file sizes and the ratios (ours over theirs).
# Needs the Debian packages libbenchmark-dev, libplplot-dev and plplot-driver-cairo.
# Usage: bench/plplot_svg_pdf.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_bench_svg_pdf >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/plplot_svg_pdf" "$top/bench/plplot_svg_pdf.c" \
   $(pkg-config --libs plplot) -lm

# Plakor: the best of five repetitions of each benchmark (ms) and the size of its file.
"$build/bench/plakor_bench_svg_pdf" --benchmark_repetitions=5 --benchmark_format=json 2>/dev/null >"$work/ours.json"
column() { python3 "$top/bench/bench_result.py" "$work/ours.json" "$1" "$2"; }
svg=$(column Svg time); svg_b=$(column Svg bytes)
pdf=$(column PdfCompressed time); pdf_b=$(column PdfCompressed bytes)
raw=$(column PdfUncompressed time); raw_b=$(column PdfUncompressed bytes)
read -r t_svg t_svg_b < <(cd "$work" && ./plplot_svg_pdf svg "$work/plplot.svg" 5)
read -r t_pdf t_pdf_b < <(cd "$work" && ./plplot_svg_pdf pdfcairo "$work/plplot.pdf" 5)
ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }
t_svg=$(ms "$t_svg"); t_pdf=$(ms "$t_pdf")
echo "10^6-point polyline, best of 5 runs (ms) and file size (bytes):"
printf "  %-30s %10s ms %12s bytes\n" "Plakor, SVG:" "$svg" "$svg_b" \
  "Plakor, PDF compressed:" "$pdf" "$pdf_b" "Plakor, PDF uncompressed:" "$raw" "$raw_b" \
  "PLplot, svg:" "$t_svg" "$t_svg_b" "PLplot, pdfcairo:" "$t_pdf" "$t_pdf_b"
awk -v a="$svg" -v b="$t_svg" -v c="$svg_b" -v d="$t_svg_b" \
  'BEGIN { printf "Plakor SVG / PLplot svg: time %.2f, size %.2f\n", a / b, c / d }'
awk -v a="$pdf" -v b="$t_pdf" -v c="$pdf_b" -v d="$t_pdf_b" \
  'BEGIN { printf "Plakor PDF compressed / PLplot pdfcairo: time %.2f (aim: at most 0.25), size %.2f (at most 1.00)\n", a / b, c / d }'
awk -v a="$raw" -v b="$t_pdf" -v c="$raw_b" -v d="$t_pdf_b" \
  'BEGIN { printf "Plakor PDF uncompressed / PLplot pdfcairo: time %.2f, size %.2f\n", a / b, c / d }'
