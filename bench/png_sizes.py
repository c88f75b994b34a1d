#!/usr/bin/python3
"""The PNG files of bench/png_pictures.c beside PIL's own PNG of the same pixels (libpng's way:
adaptive row filters for RGB, none for palette images, zlib level 6). For each file: its size,
PIL's size, the ratio, and PIL's encoding time (best of RUNS). The pixels of our file as PIL
decodes them are PIL's input, so both files hold the same image.

With "optimize" PIL also searches zlib's settings (optimize=True).
Run with Debian's interpreter (python3-pil): /usr/bin/python3 bench/png_sizes.py DIR [RUNS [optimize]]
"""
import glob
import io
import os
import sys
import time

from PIL import Image


def main():
    folder = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    optimize = len(sys.argv) > 3 and sys.argv[3] == "optimize"
    print("%-24s %10s %10s %7s %12s" % ("picture", "Plakor", "PIL", "ratio", "PIL time"))
    for path in sorted(glob.glob(os.path.join(folder, "*.png"))):
        image = Image.open(path)
        image.load()
        best, size = 1e30, 0
        for _ in range(runs):
            out = io.BytesIO()
            t0 = time.perf_counter()
            image.save(out, "PNG", compress_level=6, optimize=optimize)
            best = min(best, time.perf_counter() - t0)
            size = len(out.getvalue())
        ours = os.path.getsize(path)
        print("%-24s %10d %10d %7.3f %9.1f ms" % (os.path.basename(path), ours, size, ours / size, best * 1e3))


if __name__ == "__main__":
    main()
