#!/usr/bin/env bash
# Compares the output files of two builds of the library byte for byte: every device, in both
# precisions, over the plots of the case programs tools/identity/*.cpp (identity_cases.cpp:
# lines, dashes, widths, clipping, shielded regions, fills, boxes, symbols, colours, texts in the
# device fonts and formulas, figures and colour plots on five page variants; identity_cases_3d.cpp:
# the three-dimensional objects through every hidden-surface back end and the PLY export).
#
#   tools/check-identical.sh OLD_BUILD NEW_BUILD
#
# Each argument is a configured and built folder of this project with the window layer HEADLESS
# (-DPLK_WINDOWS=HEADLESS: the cases draw the window device without a display), holding the
# static libraries libplakorc.a and libplakorc_d.a and generated/include. The library clock is
# fixed by the case programs, so no time stamp differs. Prints the files that differ and exits 1
# when any does.
#
# Compressed PDF files (the device PDF; PDFU is the same device uncompressed) may differ in the
# bytes of their deflated streams, since another deflater may pack the same data differently.
# Such a pair counts as identical when qpdf finds no fault in the new file, both files decoded
# by qpdf (streams uncompressed, the layout normalised) are byte-identical, and pdftoppm renders
# both to the same pixels. PNG files may differ in their image data (the row filters and the
# deflate of the IDAT chunk): a pair counts as identical when pngcheck finds no fault in the new
# file, the chunks before and after IDAT are byte-identical, and ImageMagick decodes both to the
# same pixels. Needs qpdf, poppler-utils, pngcheck and ImageMagick.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 OLD_BUILD NEW_BUILD" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/plakor-identical-XXXXXX)
trap 'rm -rf "$work"' EXIT

run() {  # run BUILD NAME PRECISION
  local build=$1 name=$2 p=$3 def="" lib=libplakorc.a src cases
  [ "$p" = d ] && def="-DPLK_DOUBLE" && lib=libplakorc_d.a
  mkdir -p "$work/$name-$p"
  for src in "$top"/tools/identity/*.cpp; do
    cases=$(basename "$src" .cpp)
    c++ -std=c++20 -O1 $def -I "$build/generated/include" "$src" "$build/$lib" \
      -lz $(pkg-config --libs libdeflate 2>/dev/null) -lm -lpthread -o "$work/$cases-$name-$p"
    (cd "$work/$name-$p" && PLAKOR="$work/$name-$p" "$work/$cases-$name-$p" > "stdout-$cases.txt")
  done
}

# same_pdf OLD NEW: the new file passes qpdf's check, and both decode and render alike.
same_pdf() {
  local old=$1 new=$2 d
  d=$(mktemp -d "$work/pdf-XXXXXX")
  qpdf --check "$new" >"$d/check" 2>&1 || { cat "$d/check"; return 1; }
  for f in old new; do
    qpdf --qdf --object-streams=disable --stream-data=uncompress --static-id "${!f}" "$d/$f.qdf" || return 1
    pdftoppm -r 36 -png "${!f}" "$d/$f" || return 1
  done
  cmp -s "$d/old.qdf" "$d/new.qdf" || return 1
  for page in "$d"/old*.png; do
    cmp -s "$page" "${page/\/old/\/new}" || return 1
  done
}

# same_png OLD NEW: the new file passes pngcheck, keeps every chunk but the image data, and
# decodes to the same pixels.
same_png() {
  local old=$1 new=$2 d f at
  d=$(mktemp -d "$work/png-XXXXXX")
  pngcheck -q "$new" >"$d/check" 2>&1 || { cat "$d/check"; return 1; }
  for f in old new; do
    at=$(grep -obUa IDAT "${!f}" | head -1 | cut -d: -f1)
    [ -n "$at" ] || return 1
    head -c $((at - 4)) "${!f}" >"$d/$f.head"  # up to the length of the IDAT chunk
    tail -c 12 "${!f}" >"$d/$f.tail"
    convert "${!f}" -depth 8 rgba:"$d/$f.rgba" || return 1
  done
  local same=1
  cmp -s "$d/old.head" "$d/new.head" && cmp -s "$d/old.tail" "$d/new.tail" && cmp -s "$d/old.rgba" "$d/new.rgba" && same=0
  rm -rf "$d"
  return $same
}

status=0
for p in s d; do
  run "$(cd "$1" && pwd)" old "$p"
  run "$(cd "$2" && pwd)" new "$p"
  files=$(ls "$work/old-$p" | wc -l)
  differ=$(diff -r -q "$work/old-$p" "$work/new-$p" | sed -n 's/^Files \(.*\) and .* differ$/\1/p' || true)
  only=$(diff -r -q "$work/old-$p" "$work/new-$p" | grep -v '^Files ' || true)
  [ -n "$only" ] && { echo "$only"; status=1; }
  repacked=0
  refiltered=0
  for old in $differ; do
    name=$(basename "$old")
    new="$work/new-$p/$name"
    if [[ "$name" == PDF_* || "$name" == 3D_PDF_* ]] && same_pdf "$old" "$new"; then
      repacked=$((repacked + 1))
    elif [ "$(head -c 4 "$old" | tail -c 3)" = PNG ] && same_png "$old" "$new"; then
      refiltered=$((refiltered + 1))
    else
      echo "Files $old and $new differ"
      status=1
    fi
  done
  if [ -z "$only" ] && [ $((repacked + refiltered)) -eq "$(echo "$differ" | grep -c . || true)" ]; then
    echo "precision $p: $files files identical ($repacked compressed PDF and $refiltered PNG files with the same content)"
  fi
done
exit $status
