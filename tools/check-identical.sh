#!/usr/bin/env bash
# Compares the output files of two builds of the library byte for byte: every vector device, in
# both precisions, over the plots of tools/identity/identity_cases.cpp (lines, dashes, widths,
# clipping, shielded regions, fills, boxes, symbols and colours on five page variants).
#
#   tools/check-identical.sh OLD_BUILD NEW_BUILD
#
# Each argument is a configured and built folder of this project (holding libplakor_static_s.a,
# libplakor_static_d.a and generated/include). The library clock is fixed by the case program,
# so no time stamp differs. Prints the files that differ and exits 1 when any does.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 OLD_BUILD NEW_BUILD" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
src="$top/tools/identity/identity_cases.cpp"
work=$(mktemp -d /tmp/plakor-identical-XXXXXX)
trap 'rm -rf "$work"' EXIT

run() {  # run BUILD NAME PRECISION
  local build=$1 name=$2 p=$3 def=""
  [ "$p" = d ] && def="-DPLK_DOUBLE"
  mkdir -p "$work/$name-$p"
  c++ -std=c++20 -O1 $def -I "$build/generated/include" "$src" "$build/libplakor_static_$p.a" \
    -lz $(pkg-config --libs libdeflate 2>/dev/null) -lm -lpthread -o "$work/cases-$name-$p"
  (cd "$work/$name-$p" && PLAKOR="$work/$name-$p" "$work/cases-$name-$p" > stdout.txt)
}

status=0
for p in s d; do
  run "$(cd "$1" && pwd)" old "$p"
  run "$(cd "$2" && pwd)" new "$p"
  files=$(ls "$work/old-$p" | wc -l)
  if diff -r -q "$work/old-$p" "$work/new-$p"; then
    echo "precision $p: $files files identical"
  else
    status=1
  fi
done
exit $status
