#!/bin/sh
# The font sheet is one PostScript file with a page per stroke font: it runs the sheet program in
# a folder of its own, then counts the pages Ghostscript renders and the numbered page comments.
# Prints "N pages" when both agree and number 1..N in order.
set -eu
sheet=$1
fonts=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$sheet" > sheet.out 2>&1 || { cat sheet.out; echo "font sheet failed"; exit 1; }
[ -s font_sheet.ps ] || { echo "no font_sheet.ps"; exit 1; }
rendered=$(gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox font_sheet.ps 2>&1 | grep -c '^%%BoundingBox:' || true)
comments=$(grep -c '^%%Page: ' font_sheet.ps || true)
expected=$(seq 1 "$fonts" | sed 's/^/%%Page: 1 /' | tr '\n' ' ')
numbered=$(grep '^%%Page: ' font_sheet.ps | sed 's/ *$//' | tr '\n' ' ')
if [ "$rendered" != "$fonts" ] || [ "$comments" != "$fonts" ] || [ "$numbered" != "$expected" ]; then
  echo "rendered $rendered pages, $comments page comments ($numbered), expected $fonts"
  exit 1
fi
echo "$fonts pages"
