#!/usr/bin/env bash
# Peak resident memory of one plot of the benchmark polyline at 10^6 and 10^7 points on every
# writer (each plot a process of its own, the points made one at a time), and the size of the
# file of 10^7 points. A writer whose memory is flat in the number of points shows the same peak
# at both sizes. Usage: bench/peak_rss.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_peak_rss >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# keyword, PDF mode (or -), label
writers=(
  "GKSP - GKSPAK" "CGM - CGM" "HPGL - HPGL" "POST - PostScript" "EPS - EPS"
  "PDF ON PDF-compressed" "PDF OFF PDF-uncompressed" "PDF BUFF PDF-in-memory"
  "SVG - SVG" "IPE - IPE" "WMF - WMF" "EMF - EMF" "JAVA - Java" "PNG - PNG"
)
printf "%-18s %14s %14s %14s %16s\n" "writer" "before (KB)" "10^6 (KB)" "10^7 (KB)" "10^7 file (B)"
for w in "${writers[@]}"; do
  read -r key mode label <<<"$w"
  peaks=()
  for n in 1000000 10000000; do
    if [ "$mode" = "-" ]; then
      read -r before peak < <("$build/bench/plakor_peak_rss" "$key" "$n")
    else
      read -r before peak < <("$build/bench/plakor_peak_rss" "$key" "$n" "$mode")
    fi
    peaks+=("$peak")
  done
  size=$(find . -maxdepth 1 -type f -name 'plakor.*' -printf '%s\n' | head -1)
  [ "$mode" = "BUFF" ] && size="(memory)"
  printf "%-18s %14s %14s %14s %16s\n" "$label" "$before" "${peaks[0]}" "${peaks[1]}" "${size:--}"
  rm -f plakor.*
done
