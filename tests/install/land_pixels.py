#!/usr/bin/env python3
"""Checks that a rendered map shows land: the share of the picture's pixels in the pure green the
README's programs fill land with. A map whose data folder was not found has none.

Usage: land_pixels.py PICTURE.ppm MIN_PERCENT     (binary PPM, as Ghostscript, pdftoppm and
                                                  pngtopnm write it)
"""
import re
import sys


def read_ppm(path):
    with open(path, "rb") as fh:
        data = fh.read()
    m = re.match(rb"P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not m or m.group(3) != b"255":
        sys.exit(f"{path}: not a binary PPM of 8-bit samples")
    w, h = int(m.group(1)), int(m.group(2))
    pixels = data[m.end():m.end() + 3 * w * h]
    if len(pixels) != 3 * w * h:
        sys.exit(f"{path}: {len(pixels)} bytes of pixels, {3 * w * h} expected")
    return w, h, pixels


def main():
    path, least = sys.argv[1], float(sys.argv[2])
    w, h, px = read_ppm(path)
    green = sum(1 for i in range(0, len(px), 3) if px[i] < 80 and px[i + 1] > 180 and px[i + 2] < 80)
    share = 100.0 * green / (w * h)
    print(f"{path}: {share:.1f}% land")
    if share < least:
        sys.exit(f"{path}: {share:.1f}% of the pixels are land, at least {least}% expected")


if __name__ == "__main__":
    main()
