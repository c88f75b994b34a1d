#!/usr/bin/env bash
# Each row of the speed and size comparison beside its peer, in one run: ROUNDS (5) interleaved
# rounds, each running every row's work once with the library, once with the library of BASE
# (an older build, when given) and once with the peer, in turns; the table gives the medians and the
# ratios library / peer (and BASE / peer). Times are processor seconds, steadier than wall time
# on a shared machine (both are kept in the work folder, KEEP_DIR).
#   graf + curve of 10^6 and 10^7 points: PDF (time and size) beside PLplot's pdfcairo, PNG,
#     PostScript and SVG beside pngcairo, psc and svg, GKSPAK beside the library's own PostScript;
#   ldimg of 4000 x 3000 pictures (LZW TIFF, GIF, plain TIFF, BMP, PNG) beside PIL open + load;
#   the data of FITS files (24 MB int16, 48 MB float32) beside astropy;
#   isopts of a gyroid on 128^3 and 256^3 points beside scikit-image's marching_cubes (Lewiner);
#   vecmat on 1000 x 1000 nodes at a fixed scale beside PLplot's plvect, with open heads of two
#     strokes as plvect draws them, and with filled heads;
#   the PNG files of bench/png_pictures.c beside PIL's re-encoding of the same pixels
#     (optimize=True), printed after the table.
# Needs the Debian packages of tools/bench-packages.txt.
# Usage: bench/peer_rows.sh [BUILD] [BASE]   (ROWS=pattern runs only the rows whose name matches)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build/bench}")
base=${2:+$(realpath -m "$2")}
rounds=${ROUNDS:-5}
rows=${ROWS:-.}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target plakor_peer_rows plakor_png_pictures >/dev/null
work=${KEEP_DIR:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
py=/usr/bin/python3
ours=$build/bench/plakor_peer_rows
for prog in plplot_curve plplot_vectors; do
  cc -O2 -I"$top/bench" $(pkg-config --cflags plplot) -o "$work/$prog" "$top/bench/$prog.c" $(pkg-config --libs plplot) -lm
done
olds=""
if [ -n "$base" ]; then
  c++ -O2 -std=c++20 -I"$base/generated/include" -I"$top/bench" -o "$work/base_rows" "$top/bench/peer_rows.cpp" \
    -L"$base" -lplakorc_d -Wl,-rpath,"$base"
  olds=$work/base_rows
fi
[ -f "$work/lzw.gif" ] || "$py" "$top/bench/peer_rows.py" make "$work"
# The fields of the iso-surface rows, which the library's side writes for the peer.
for n in 128 256; do
  [ -f "$work/$n.bin" ] || (cd "$work" && "$ours" iso "$n" >/dev/null)
done

# sample KEY COMMAND...: one line "WALL CPU COUNT" appended to KEY.
sample() {
  local key=$1
  shift
  (cd "$work" && "$@") >>"$work/$key.txt"
}
# row NAME 'OUR ARGS' 'PEER COMMAND': the library (and BASE) and the peer, once each, in an
# order that turns with the round ($r), so that none of them always runs first.
row() {
  [[ $1 =~ $rows ]] || return 0
  local k
  for k in 0 1 2; do
    case $(((k + r) % 3)) in
      0) sample "$1.ours" "$ours" $2 ;;
      1) [ -z "$olds" ] || sample "$1.base" "$olds" $2 ;;
      2) sample "$1.peer" $3 ;;
    esac
  done
}
# The PLplot programs in the form "WALL CPU COUNT".
plcurve() { echo "$(./plplot_curve "$1" "$2" solid 1 "$3") $(stat -c %s "$2")"; }
plvect() { ./plplot_vectors 1000 1 . 0.001 | awk '$2 == 1000 { print $3, $4, 0 }'; }
for r in $(seq "$rounds"); do
  row pdf6 "curve PDF ours.pdf 1000000" "plcurve pdfcairo cairo.pdf 1000000"
  row pdf7 "curve PDF ours.pdf 10000000" "plcurve pdfcairo cairo.pdf 10000000"
  row png6 "curve PNG ours.png 1000000" "plcurve pngcairo cairo.png 1000000"
  row ps6 "curve POST ours.ps 1000000" "plcurve psc plplot.ps 1000000"
  row svg6 "curve SVG ours.svg 1000000" "plcurve svg plplot.svg 1000000"
  row gksp6 "curve GKSP ours.gks 1000000" "$ours curve POST own.ps 1000000"
  for f in lzw.tif lzw.gif plain.tif plain.bmp plain.png; do
    row "ldimg-${f/./-}" "ldimg $f" "$py $top/bench/peer_rows.py load $f"
  done
  for f in int16 float32; do
    row "fits-$f" "fits $f.fits" "$py $top/bench/peer_rows.py fits $f.fits"
  done
  for n in 128 256; do
    row "iso$n" "iso $n" "$py $top/bench/peer_rows.py iso $n.bin $n 0.3071"
  done
  row vector1000 "vector 1000 0.001 ours_vec.ps 1221" plvect
  row vector1000filled "vector 1000 0.001 ours_vec.ps 1201" plvect
done

"$py" - "$work" "$([ -n "$olds" ] && echo base)" <<'PY'
import os, statistics, sys
work, with_base = sys.argv[1], sys.argv[2] == "base"
# name, what, measure (0 wall, 1 processor seconds, 2 the count column: bytes), aim
table = [
    ("pdf6", "PDF graf + curve 10^6 / pdfcairo, time", 1, 0.2),
    ("pdf6", "PDF graf + curve 10^6 / pdfcairo, size", 2, 1.0),
    ("pdf7", "PDF graf + curve 10^7 / pdfcairo, time", 1, 0.2),
    ("pdf7", "PDF graf + curve 10^7 / pdfcairo, size", 2, 1.0),
    ("png6", "PNG curve 10^6 / pngcairo", 1, 0.1),
    ("ps6", "PostScript curve 10^6 / psc", 1, 0.1),
    ("svg6", "SVG curve 10^6 / svg", 1, 0.1),
    ("gksp6", "GKSPAK curve 10^6 / own PostScript", 1, 1.0),
    ("ldimg-lzw-tif", "ldimg LZW TIFF / PIL", 1, 1.0),
    ("ldimg-lzw-gif", "ldimg GIF / PIL", 1, 1.0),
    ("ldimg-plain-tif", "ldimg plain TIFF / PIL", 1, 0.8),
    ("ldimg-plain-bmp", "ldimg BMP / PIL", 1, 0.8),
    ("ldimg-plain-png", "ldimg PNG / PIL", 1, 0.8),
    ("fits-int16", "FITS 24 MB int16 / astropy", 1, 1.0),
    ("fits-float32", "FITS 48 MB float32 / astropy", 1, 1.0),
    ("iso128", "isopts gyroid 128^3 / skimage lewiner", 1, 0.25),
    ("iso256", "isopts gyroid 256^3 / skimage lewiner", 1, 0.25),
    ("vector1000", "vecmat 1000^2 fixed scale / plvect", 1, 0.2),
    ("vector1000filled", "vecmat 1000^2, filled heads / plvect", 1, 0.2),
]
def med(key, col):
    path = os.path.join(work, key + ".txt")
    if not os.path.exists(path):
        return None
    vals = [float(line.split()[col]) for line in open(path) if line.strip()]
    return statistics.median(vals) if vals else None
head = "%-42s %11s %11s %7s" % ("work (median of rounds)", "library", "peer", "ratio")
if with_base:
    head += " %11s %7s" % ("base", "ratio")
print(head + "   aim")
for name, what, col, aim in table:
    a, p = med(name + ".ours", col), med(name + ".peer", col)
    if a is None or p is None:
        continue
    line = "%-42s %11.4g %11.4g %7.3f" % (what, a, p, a / p)
    if with_base:
        b = med(name + ".base", col)
        line += " %11.4g %7.3f" % (b, b / p)
    print(line + "   <= %.2f" % aim)
for n in (128, 256):
    a, p = med("iso%d.ours" % n, 2), med("iso%d.peer" % n, 2)
    if a is not None and p is not None:
        print("isopts %d^3: %d triangles, scikit-image (Lewiner) %d" % (n, a, p))
PY

if [[ pngsize =~ $rows ]]; then
  mkdir -p "$work/png"
  "$build/bench/plakor_png_pictures" "$work/png"
  echo "PNG files of the same pixels: the library and PIL (optimize=True):"
  "$py" "$top/bench/png_sizes.py" "$work/png" 1 optimize
fi
