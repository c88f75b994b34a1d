#!/bin/sh
# Every committed bitmap font read by bdftopcf (an independent BDF reader); prints the count.
n=0
for f in "$1"/*.bdf; do
  bdftopcf -o /dev/null "$f" || { echo "$f: not read by bdftopcf"; exit 1; }
  n=$((n + 1))
done
echo "$n fonts read"
