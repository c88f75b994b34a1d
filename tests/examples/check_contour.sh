#!/bin/sh
# Runs the contour example of each front end in a folder of its own, checks each SVG file with
# xmllint and rsvg-convert, and compares the files: the three programs draw the same plot.
# Usage: check_contour.sh C_PROGRAM CPP_PROGRAM [F90_PROGRAM]
set -eu
dir=$(mktemp -d /tmp/plakor-contour-XXXXXX)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
for prog in "$@"; do "$prog" >/dev/null; done
first=""
for f in contour_*.svg; do
  xmllint --noout "$f"
  rsvg-convert -o "${f%.svg}.png" "$f"
  if [ -z "$first" ]; then
    first=$f
  elif ! cmp -s "$first" "$f"; then
    echo "$f differs from $first"
    exit 1
  fi
done
echo "$(ls contour_*.svg | wc -l) contour plots alike"
