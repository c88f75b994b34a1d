#!/usr/bin/env python3
"""Write the seed files of the raw bitmap reader's fuzz target (standard library only).

Usage: make_raw_bitmap_seeds.py OUTDIR

Small raw bitmap files that reach each path of the memory image's reader: the whole image of 8
bits in one piece (the target is 7 x 5 pixels), 8-bit rows of a shared palette (code 0), 24-bit
rows, 32-bit rows of each byte order, and a short file.
"""
import os
import sys


def header(tag, w, h, depth, rowbytes, bpp, code, base=0):
    fields = [w, h, depth, rowbytes, bpp, 32, 0, code, base]
    text = "!Bitmap PLAKOR " + tag + "".join("%5d " % v for v in fields)
    return (text + " " * 80)[:80].encode("ascii")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    seeds = {
        "whole_index": header("VIRT ", 7, 5, 8, 7, 8, 1) + bytes(range(35)),
        "shared_cells": header("X11  ", 9, 3, 8, 12, 8, 0, 16) + bytes((16 + i) % 256 for i in range(36)),
        "rgb_rows": header("GL   ", 4, 6, 24, 12, 24, 5) + bytes((7 * i) % 256 for i in range(72)),
        "bgrx_rows": header("X11  ", 3, 2, 24, 12, 32, 7) + bytes((11 * i) % 256 for i in range(24)),
        "rgbx_rows": header("X11  ", 8, 8, 24, 32, 32, 6) + bytes((3 * i) % 256 for i in range(256)),
        "short_file": header("VIRT ", 7, 5, 8, 7, 8, 1) + bytes(10),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
