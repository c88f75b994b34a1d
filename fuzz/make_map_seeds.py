#!/usr/bin/env python3
"""Writes the seed corpora of the map file fuzz targets (map_records, map_shorelines, map_text)."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def le(*v):
    return struct.pack("<%di" % len(v), *v)


def be(*v):
    return struct.pack(">%di" % len(v), *v)


def lo(d):
    return int(round((d + 180) * 1000))


def la(d):
    return int(round((d + 90) * 1000))


# Region, border and polygon records.
line = le(lo(10), la(20), -3000, lo(11), la(21), -2000, lo(12), la(22), -9000)
put("map_records", "region", line + le(*([-9000] * 11)))
put("map_records", "border", le(lo(1), la(1), lo(2), la(2), -2000, lo(3), la(3), -1000, lo(4), la(4), -9000))
put("map_records", "polygons",
    le(3000, -2000, lo(1), la(1), lo(2), la(2), lo(3), la(1), 5000, -2000, lo(4), la(4), 0, -9000))
put("map_records", "cut", line[:-6])

# Shoreline polygons with the headers of versions 0, 3 and 12.
pts = be(10000000, 20000000, 190000000, 21000000, 350000000, -5000000)
put("map_shorelines", "v0", be(1, 3, 1, 0, 0, 0, 0, 0) + b"\0\0\0\0" + pts)
put("map_shorelines", "v3", be(2, 3, 3 << 8 | 2, 0, 0, 0, 0, 0) + pts)
put("map_shorelines", "v12", be(3, 3, 12 << 8 | 1, 0, 0, 0, 0, 0, 0, 0, 0) + pts +
    be(4, 1, 12 << 8 | 4, 0, 0, 0, 0, 0, 0, 0, 0) + be(1, 1))
put("map_shorelines", "claims-more", be(5, 2000000000, 12 << 8 | 1, 0, 0, 0, 0, 0, 0, 0, 0) + pts)

# The drawing target reads its input as every kind of file at once.
put("map_drawing", "shoreline", be(3, 3, 12 << 8 | 1, 0, 0, 0, 0, 0, 0, 0, 0) + pts +
    be(4, 1, 12 << 8 | 4, 0, 0, 0, 0, 0, 0, 0, 0) + be(1, 1))
put("map_drawing", "polygons",
    le(3000, -2000, lo(1), la(1), lo(2), la(2), lo(3), la(1), 5000, -2000, lo(4), la(4), 0, -9000))

ring = b"".join(be(lon * 1000000, -70000000) for lon in range(0, 360, 10))
put("map_drawing", "polar-ring", be(6, 36, 12 << 8 | 1, 0, 360000000, -90000000, -65000000, 0, 0, 0, 0) + ring)

# A unit the fuzzer found: a shaded polygon that reaches a million plot units beyond the page.
# Its fill walked every scan line down to the page, all of them clipped away (15 s under the
# sanitizers); now only the lines that can show.
put("map_drawing", "far-polygon", bytes.fromhex(
    "0000000000000000000000000000000000000000000000000000000000ffffffffff565656565656565656565656"
    "0000000003000000030000000600000056565656000000000900000000060000002400565656565656565656565656"
    "565656565656565656565600566700"))

# Text files.
put("map_text", "lines", b"  1.5 2.5\n3\t-4\n# next\n-7.25 8\r\n+5 -6e1\n")
put("map_text", "long", b"10 20" + b" " * 140 + b"30 40\nnothing\n")
