#!/usr/bin/env python3
"""Write the seed files of plkdrv's reader fuzz targets (standard library only).

Usage: make_plkdrv_seeds.py CORPUSDIR

Small plot files in the forms the library writes, one folder per reader (plkdrv_gkspak,
plkdrv_cgm, plkdrv_hpgl, plkdrv_wmf, plkdrv_postscript), each with a short or cut variant. The
first byte of every seed picks the output device and the page range of the run (see the targets).
"""
import os
import struct
import sys


def gkspak():
    fields = [" 0.1000000", " 0.2000000", " 3.0000000", " 0.3000000", " 0.0500000", " 2.0000000",
              "99.0000000", "99.0000000", "87.0000000", "14.0000000", " 0.5000000", " 0.5000000",
              " 2.0000000", " 9.0000000"]
    lines = ["%10.1f%10.1f" % (29.7, 21.0)]
    for i in range(0, len(fields), 8):
        lines.append("".join(fields[i:i + 8]))
    text = ("\n".join(lines) + "\n").encode("ascii")
    return {"lines": text, "no_end": text[:60]}


def cgm_command(cls, ident, words):
    head = cls << 12 | ident << 5 | 2 * len(words)
    return struct.pack(">H", head) + b"".join(struct.pack(">H", w) for w in words)


def cgm():
    body = (cgm_command(0, 1, []) + cgm_command(2, 2, [1]) + cgm_command(2, 7, [0xFFFF, 0xFF00]) +
            cgm_command(5, 4, [0xFF00, 0x0000]) + cgm_command(4, 1, [0, 0, 200, 100, 400, 0]) +
            cgm_command(0, 2, []))
    indexed = cgm_command(5, 4, [0x0300]) + cgm_command(4, 1, [1, 100, 21, 40]) + cgm_command(0, 2, [])
    pad = lambda b: b + bytes(-len(b) % 80)
    return {"direct": pad(body), "indexed": pad(indexed), "short_record": body[:-1],
            "long_form": struct.pack(">HH", 4 << 12 | 1 << 5 | 31, 12) + bytes(12) + cgm_command(0, 2, [])}


def hpgl():
    return {"lines": b"IN;SP1;LT;PU;\n SP1;\nPU100,200;PD400,200;PD400,400;\nSP2;PU0,0;PD10,10;\n",
            "digits": b"SP12345678901234567890;PU99999999999999999999,1;PD1;XX;"}


def wmf_record(function, words):
    return struct.pack("<IH", 3 + len(words), function) + b"".join(struct.pack("<H", w) for w in words)


def wmf():
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, 0, 2, 0, 0)
    records = (wmf_record(0x020C, [11906, 16840]) + wmf_record(0x02FA, [0, 0, 0, 0x00FF, 0]) +
               wmf_record(0x012D, [0]) + wmf_record(0x0214, [100, 100]) + wmf_record(0x0213, [200, 300]) +
               wmf_record(0x02FC, [0, 0xFF00, 0]) + wmf_record(0x012D, [1]) +
               wmf_record(0x0324, [3, 0, 0, 100, 0, 50, 80]) + wmf_record(0x061D, [0x0021, 0x00F0, 50, 100, 0, 0]) +
               wmf_record(0x02FB, [100, 0, 900, 0, 400, 0, 0, 0, 0x6941, 0x6C61]) +
               wmf_record(0x0521, [1, ord("A"), 500, 500]) + wmf_record(0x01F0, [0]) + wmf_record(0, []))
    plain = header + records
    placeable = struct.pack("<I", 0x9AC6CDD7) + bytes(18) + plain
    return {"plain": plain, "placeable": placeable, "size_zero": header + struct.pack("<IH", 0, 0x0213)}


def postscript():
    head = ("%!PS-Adobe-2.0\n%%BoundingBox:  21 28 575 811\n%%Creator: PLAKOR  11.5 L\n"
            "%%CreationDate: 01.01.2027 , 12:00:00\n  150 cm   200 cm translate  1.000000  1.000000 scale\n")
    body = ("0 0 4200 5940 0 0 0 e\n/Helvetica-German) 8.5 font\n255 0 0 f\n10 20 u 300 400 d p\n"
            "65 100 200 90 c\n10 10 20 20 30 10 0 0 0 tri\n100 100 20 40 0.0 90.0 0 255 0 sec\n"
            "10 10 u 50 10 d 50 50 d eofill\ncopypage\nerasepage\n5 5 u 6 6 d p\nshowpage\n")
    portrait = head.replace(" L\n", " P\n") + body
    # A scale and numbers far beyond any page: the replay holds its values to the int range.
    huge = head.replace("1.000000  1.000000", "999.0  999.0") + "99999999999 99999999999 u 1 1 d p\n"
    return {"landscape": (head + body).encode("ascii"), "portrait": portrait.encode("ascii"),
            "huge_scale": huge.encode("ascii"),
            "foreign": b"%!PS\n%%BoundingBox: 0 0 10 10\n%%Creator: x\n1 1 u p\n",
            # Pictures: grey data sized by the scale line, colours sized by the image dictionary.
            "grey_image": (head + "x x x 4 2 8 [4 0 0 -2 0 2] scale\nimage\n00FF8010\n20304050\n").encode("ascii"),
            "colour_image": (head + "/DeviceRGB setcolorspace\n<<\n/Width 3\n/Height 2\n>> image\n"
                             "FF000000FF000000FFFFFFFF\n000000123456\n").encode("ascii")}


def main():
    root = sys.argv[1]
    for name, seeds in [("gkspak", gkspak()), ("cgm", cgm()), ("hpgl", hpgl()), ("wmf", wmf()),
                        ("postscript", postscript())]:
        out = os.path.join(root, "plkdrv_" + name)
        os.makedirs(out, exist_ok=True)
        for i, (seed, data) in enumerate(sorted(seeds.items())):
            # The first byte: device i, first page 1, all pages.
            with open(os.path.join(out, seed), "wb") as f:
                f.write(bytes([i % 5]) + data)


if __name__ == "__main__":
    main()
