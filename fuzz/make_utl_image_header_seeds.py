#!/usr/bin/env python3
"""Write the seed corpus of utl_image_header_fuzz: one small file per format and variant, each
behind the byte that picks its format (0 BMP, 1 GIF, 2 TIFF, 3 PNG, 4 raw bitmap).

Usage: make_utl_image_header_seeds.py OUTDIR
"""
import os
import struct
import sys


def bmp(height):
    return b"BM" + struct.pack("<IHHIIiiHHIIiiII", 70, 0, 0, 54, 40, 3, height, 1, 24, 0, 16, 0, 0, 0, 0) + bytes(16)


def gif(version, flags):
    return b"GIF" + version + struct.pack("<HHBBB", 640, 480, flags, 0, 0) + bytes(6)


def tiff(big, entries):
    e = ">" if big else "<"
    out = (b"MM\0*" if big else b"II*\0") + struct.pack(e + "I", 8) + struct.pack(e + "H", len(entries))
    for tag, typ, count, value in entries:
        field = struct.pack(e + "HH", value, 0) if typ == 3 and count <= 2 else struct.pack(e + "I", value)
        out += struct.pack(e + "HHI", tag, typ, count) + field
    return out + bytes(4) + struct.pack(e + "HHH", 8, 8, 8)


def png(depth, ctype, interlace):
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">IIBBBBB", 37, 23, depth, ctype, 0, 0, interlace)


def raw(mode):
    head = b"!Bitmap PLAKOR X11  " + b"".join(b"%5d " % v for v in (320, 200, 8, 320, 8, 0, 0, mode, 16))
    return head.ljust(80, b" ")


SEEDS = {
    "bmp_bottom_up": b"\0" + bmp(3), "bmp_top_down": b"\0" + bmp(-3), "bmp_short": b"\0BM\0\0",
    "gif_89a": b"\1" + gif(b"89a", 0xF7), "gif_90a": b"\1" + gif(b"90a", 0x82),
    "tiff_le": b"\2" + tiff(False, [(256, 3, 1, 10), (257, 4, 1, 20), (262, 3, 1, 2), (277, 3, 1, 3)]),
    "tiff_be_list": b"\2" + tiff(True, [(256, 4, 1, 70000), (258, 3, 3, 26), (278, 3, 1, 16)]),
    "tiff_far_ifd": b"\2II*\0\xff\xff\xff\x7f",
    "png_rgba16": b"\3" + png(16, 6, 1), "png_pal4": b"\3" + png(4, 3, 0),
    "raw_mode0": b"\4" + raw(0), "raw_mode1": b"\4" + raw(1), "raw_short": b"\4!Bitmap",
}

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
