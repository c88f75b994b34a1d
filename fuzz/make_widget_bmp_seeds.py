#!/usr/bin/env python3
"""Write the seed files of the dialogs' BMP reader's fuzz target (standard library only).

Usage: make_widget_bmp_seeds.py OUTDIR

Small BMP files that reach each path of the reader: stored rows of 1, 4, 8 and 24 bits, a
palette count in the header, an index past the palette, rows stored top row first, a larger
information header with a data offset, run-length codes of 8 and 4 bits (runs, absolute runs
with and without padding, deltas, a run past the picture), the wrong bit count for a
run-length mode, 16 bits, and files cut inside their palette, rows and runs.
"""
import os
import struct
import sys

from dib_rows import dib_rows as rows


def bmp(w, h, bits, data, palette=(), compression=0, header=40, used=None, offset=None):
    table = b"".join(struct.pack("<I", c) for c in palette)
    start = 14 + header + len(table)
    head = struct.pack("<2sIHHI", b"BM", start + len(data), 0, 0, start if offset is None else offset)
    info = struct.pack("<IiiHHIIiiII", header, w, h, 1, bits, compression, len(data), 2835, 2835,
                       len(palette) if used is None else used, 0)
    return head + info + b"\0" * (header - 40) + table + data


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    grey = tuple(0x111111 * i for i in range(16))
    stripes = lambda x, y: (x + 2 * y) % 4
    seeds = {
        "bits1": bmp(20, 3, 1, rows(20, 3, 1, stripes), (0, 0xFFFFFF)),
        "bits4": bmp(5, 4, 4, rows(5, 4, 4, stripes), grey),
        "bits8": bmp(7, 2, 8, rows(7, 2, 8, stripes), grey[:4]),
        "bits24": bmp(3, 5, 24, rows(3, 5, 24, lambda x, y: x * 0x280000 + y * 0x3200 + 0x33)),
        "palette_count": bmp(4, 4, 8, rows(4, 4, 8, lambda x, y: x), grey[:3], used=3),
        "past_palette": bmp(4, 2, 8, rows(4, 2, 8, lambda x, y: 9 * x), (0xFFFFFF,)),
        "top_down": bmp(3, -2, 8, rows(3, 2, 8, stripes, top_down=True), grey[:4]),
        "header124": bmp(2, 2, 24, b"\0" * 8 + rows(2, 2, 24, lambda x, y: 0xFF00FF), header=124,
                         offset=14 + 124 + 8),
        "rle8": bmp(8, 3, 8, bytes((3, 5, 2, 7, 0, 0, 0, 4, 1, 2, 3, 4, 0, 2, 2, 1, 1, 6, 0, 1)), grey, 1),
        "rle4": bmp(9, 2, 4, bytes((3, 0x12, 0, 3, 0x12, 0x30, 0, 0, 0, 6, 0x45, 0x67, 0x12, 0, 9, 0x44, 0, 1)),
                    grey, 2),
        "bad_mode": bmp(4, 4, 4, bytes((4, 1, 0, 1)), grey, 1),
        "bits16": bmp(2, 1, 16, b"\xff" * 4),
        "cut_palette": bmp(4, 4, 8, rows(4, 4, 8, stripes), grey)[:60],
        "cut_rows": bmp(16, 16, 24, rows(16, 16, 24, lambda x, y: 0x123456))[:300],
        "cut_runs": bmp(4, 4, 8, bytes((4, 1, 0, 0, 4, 1)), grey, 1),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
