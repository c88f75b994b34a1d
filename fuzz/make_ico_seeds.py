#!/usr/bin/env python3
"""Write the seed files of the icon reader's fuzz target (standard library only).

Usage: make_ico_seeds.py OUTDIR

Small icon files that reach each path of the reader: 1, 4 and 8 bits with a palette and an AND
mask, 24 bits with a mask, 32 bits with alpha, a directory size of 0 (256), a palette count in
the header, an index past the palette, and a file cut inside its rows.
"""
import os
import struct
import sys

from dib_rows import dib_rows


def icon(w, h, bits, palette=(), pixel=lambda x, y: 0, mask=True, used=None, dir_size=None):
    rows = dib_rows(w, h, bits, pixel)
    if mask:
        mstride = (w + 31) // 32 * 4
        for k in range(h):
            row = bytearray(mstride)
            for x in range(w):
                if (x + k) % 3 == 0:
                    row[x // 8] |= 1 << (7 - x % 8)
            rows += bytes(row)
    dw, dh = dir_size if dir_size else (w % 256, h % 256)
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", dw, dh, 0, 0, 1, bits, 0, 22)
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h if mask else h, 1, bits, 0, 0, 0, 0,
                       len(palette) if used is None else used, 0)
    table = b"".join(struct.pack("<I", c) for c in palette)
    return head + entry + info + table + rows


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    stripes = lambda x, y: (x + 2 * y) % 4
    seeds = {
        "bits1": icon(20, 3, 1, (0x000000, 0xFFFFFF), stripes),
        "bits4": icon(5, 4, 4, (0xFF0000, 0x00FF00, 0x0000FF, 0x808080), stripes),
        "bits8": icon(7, 2, 8, (0x102030, 0x405060, 0x708090, 0xA0B0C0), stripes),
        "bits24": icon(3, 5, 24, (), lambda x, y: x * 0x280000 + y * 0x3200 + 0x33),
        "bits32_alpha": icon(6, 4, 32, (), lambda x, y: (x * 50) << 24 | 0xFF0000, mask=False),
        "size256": icon(256, 1, 8, (0x00FF00,), dir_size=(0, 1)),
        "palette_count": icon(4, 4, 8, (0x112233,) * 3, lambda x, y: x, used=3),
        "past_palette": icon(4, 2, 8, (0xFFFFFF,), lambda x, y: 9 * x),
        "cut_rows": icon(16, 16, 24, (), lambda x, y: 0x123456)[:300],
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
