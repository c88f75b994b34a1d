#!/usr/bin/env python3
"""Write the seed fonts of the TrueType fuzz target (standard library only).

Usage: make_truetype_seeds.py OUTDIR

Two small sfnt fonts of our own drawing, one with the short and one with the long loca form,
that reach every path of the reader: simple glyphs with repeated flags, byte and word deltas and
"same" coordinates, contours that begin off the curve (after a point on it, or between two
control points), instructions, a glyph without outline, a glyph header without contours,
composites with 16-bit and 8-bit offsets and each of the three transformations, a composite of a
composite, and a format 4 cmap with delta and glyph-array segments behind a cmap of platform 1.
The tests also read these fonts with FreeType, so they are complete enough for it (hhea, hmtx).
"""
import os
import struct
import sys

ON = 0x01
X_SHORT, Y_SHORT, REPEAT, X_SAME, Y_SAME = 0x02, 0x04, 0x08, 0x10, 0x20
ARG_WORDS, XY_VALUES, SCALE, MORE, XY_SCALE, TWO_BY_TWO = 0x1, 0x2, 0x8, 0x20, 0x40, 0x80


def delta(d, short, same):
    """The flags and bytes of one coordinate delta: none, a byte with its sign in the flag, a word."""
    if d == 0:
        return same, b""
    if -255 <= d <= 255:
        return short | (same if d > 0 else 0), struct.pack(">B", abs(d))
    return 0, struct.pack(">h", d)


def simple_glyph(contours, instructions=b""):
    """contours: lists of (x, y, on). Coordinates coded as bytes where they fit, runs of equal
    flags with the repeat flag."""
    pts = [p for c in contours for p in c]
    ends, n = [], 0
    for c in contours:
        n += len(c)
        ends.append(n - 1)
    flags, xs, ys = [], b"", b""
    px = py = 0
    for x, y, on in pts:
        fx, dx_bytes = delta(x - px, X_SHORT, X_SAME)
        fy, dy_bytes = delta(y - py, Y_SHORT, Y_SAME)
        xs += dx_bytes
        ys += dy_bytes
        flags.append((ON if on else 0) | fx | fy)
        px, py = x, y
    packed = b""
    i = 0
    while i < len(flags):
        run = 1
        while i + run < len(flags) and flags[i + run] == flags[i] and run < 256:
            run += 1
        if run > 1:
            packed += struct.pack(">BB", flags[i] | REPEAT, run - 1)
        else:
            packed += struct.pack(">B", flags[i])
        i += run
    x_all = [p[0] for p in pts]
    y_all = [p[1] for p in pts]
    head = struct.pack(">hhhhh", len(contours), min(x_all), min(y_all), max(x_all), max(y_all))
    body = b"".join(struct.pack(">H", e) for e in ends)
    body += struct.pack(">H", len(instructions)) + instructions
    return head + body + packed + xs + ys


def f2dot14(v):
    return struct.pack(">h", round(v * 16384))


def composite_glyph(components, bbox):
    """components: (glyph, dx, dy, transform) with transform None, ('s', v), ('xy', sx, sy) or
    ('m', a, b, c, d)."""
    out = struct.pack(">hhhhh", -1, *bbox)
    for k, (glyph, dx, dy, tr) in enumerate(components):
        flags = XY_VALUES | (MORE if k + 1 < len(components) else 0)
        words = not (-128 <= dx <= 127 and -128 <= dy <= 127)
        if words:
            flags |= ARG_WORDS
        extra = b""
        if tr and tr[0] == "s":
            flags |= SCALE
            extra = f2dot14(tr[1])
        elif tr and tr[0] == "xy":
            flags |= XY_SCALE
            extra = f2dot14(tr[1]) + f2dot14(tr[2])
        elif tr and tr[0] == "m":
            flags |= TWO_BY_TWO
            extra = b"".join(f2dot14(v) for v in tr[1:])
        out += struct.pack(">HH", flags, glyph)
        out += struct.pack(">hh", dx, dy) if words else struct.pack(">bb", dx, dy)
        out += extra
    return out


GLYPHS = [
    # 0 .notdef: a box
    simple_glyph([[(50, 0, 1), (50, 700, 1), (450, 700, 1), (450, 0, 1)]]),
    # 1 space: no outline
    b"",
    # 2 "A": a triangle with a hole, long deltas, instructions
    simple_glyph([[(0, 0, 1), (500, 700, 1), (1000, 0, 1)], [(300, 100, 1), (700, 100, 1), (500, 400, 1)]],
                 instructions=b"\xb0\x01"),
    # 3 "O": an outer contour of control points only, an inner one that begins off the curve
    simple_glyph([[(500, 0, 0), (1000, 350, 0), (500, 700, 0), (0, 350, 0)],
                  [(500, 200, 0), (300, 350, 1), (500, 500, 0), (700, 350, 1)]]),
    # 4 "B": one curve and a line back, small deltas
    simple_glyph([[(0, 0, 1), (100, 200, 0), (200, 0, 1)]]),
    # 5 "C": three components, one per transformation
    composite_glyph([(2, 100, -300, ("m", 0.5, 0.25, -0.25, 0.75)), (4, 10, 20, ("s", 0.5)),
                     (3, -5, -7, ("xy", 0.8, 1.2))], (-200, -300, 1100, 900)),
    # 6 "D": a composite of a composite
    composite_glyph([(5, 0, 0, None)], (-200, -300, 1100, 900)),
    # 7 "E": a component without outline, then a plain one
    composite_glyph([(1, 0, 0, None), (2, 50, 0, None)], (50, 0, 1050, 700)),
    # 8 "F": a header without contours
    struct.pack(">hhhhh", 0, 0, 0, 0, 0),
]
# code -> glyph; "A".."F" go through the glyph array, the others through deltas.
DELTA = {0x20: 1, 0x4F: 3, 0xC4: 2}
ARRAY_START, ARRAY = 0x41, [2, 4, 5, 6, 7, 8]


def cmap_format4():
    segs = [(0x20, 0x20, (1 - 0x20) & 0xFFFF, False), (0x41, 0x46, 0, True),
            (0x4F, 0x4F, (3 - 0x4F) & 0xFFFF, False), (0xC4, 0xC4, (2 - 0xC4) & 0xFFFF, False),
            (0xFFFF, 0xFFFF, 1, False)]
    n = len(segs)
    ends = b"".join(struct.pack(">H", s[1]) for s in segs)
    starts = b"".join(struct.pack(">H", s[0]) for s in segs)
    deltas = b"".join(struct.pack(">H", s[2]) for s in segs)
    ranges = b""
    for i, s in enumerate(segs):
        # bytes from this idRangeOffset word to the glyph array that follows the last one
        ranges += struct.pack(">H", 2 * (n - i) if s[3] else 0)
    array = b"".join(struct.pack(">H", g) for g in ARRAY)
    body = ends + b"\0\0" + starts + deltas + ranges + array
    length = 14 + len(body)
    return struct.pack(">HHHHHHH", 4, length, 0, 2 * n, 8, 2, 2 * n - 8) + body


def cmap_table():
    mac = struct.pack(">HHH", 6, 10 + 2, 0) + struct.pack(">HH", 65, 1) + struct.pack(">H", 2)
    uni = cmap_format4()
    head = struct.pack(">HH", 0, 2)
    off_mac = 4 + 2 * 8
    off_uni = off_mac + len(mac)
    head += struct.pack(">HHI", 1, 0, off_mac) + struct.pack(">HHI", 3, 1, off_uni)
    return head + mac + uni


def font(long_loca):
    glyf, offsets = b"", []
    for g in GLYPHS:
        offsets.append(len(glyf))
        glyf += g + b"\0" * (-len(g) % 4)
    offsets.append(len(glyf))
    if long_loca:
        loca = b"".join(struct.pack(">I", o) for o in offsets)
    else:
        loca = b"".join(struct.pack(">H", o // 2) for o in offsets)
    n = len(GLYPHS)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       -200, -300, 1100, 900, 0, 8, 2, 1 if long_loca else 0, 0)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, n, 64, 4, 64, 4, 2, 0, 0, 0, 0, 0, 0, 3, 2)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 1100, 0, -200, 1100, 1, 0, 0,
                       0, 0, 0, 0, 0, n)
    # Left side bearings equal to xMin, as in real fonts (FreeType puts the glyph origin there).
    hmtx = b"".join(struct.pack(">Hh", 1000, struct.unpack(">h", g[2:4])[0] if g else 0) for g in GLYPHS)
    tables = {"cmap": cmap_table(), "glyf": glyf, "head": head, "hhea": hhea, "hmtx": hmtx,
              "loca": loca, "maxp": maxp}
    assert len(head) == 54 and len(maxp) == 32 and len(hhea) == 36
    tags = sorted(tables)
    out = struct.pack(">IHHHH", 0x00010000, len(tags), 64, 2, len(tags) * 16 - 64)
    offset = 12 + 16 * len(tags)
    data = b""
    for t in tags:
        body = tables[t]
        checksum = sum(struct.unpack(">%dI" % ((len(body) + 3) // 4), body + b"\0" * (-len(body) % 4))) & 0xFFFFFFFF
        out += struct.pack(">4sIII", t.encode(), checksum, offset + len(data), len(body))
        data += body + b"\0" * (-len(body) % 4)
    return out + data


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for name, long_loca in (("shapes-short.ttf", False), ("shapes-long.ttf", True)):
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(font(long_loca))


if __name__ == "__main__":
    main()
