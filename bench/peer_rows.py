#!/usr/bin/python3
"""The peers' side of bench/peer_rows.sh (Debian's python3-pil, python3-astropy, python3-skimage).

  make DIR            the pictures and FITS files of the comparison, written into DIR
  load FILE           PIL: Image.open + load
  fits FILE           astropy: fits.open (memmap off, so the data are read) + the primary data
  iso FILE N LEVEL    scikit-image: marching_cubes (Lewiner) of the N^3 doubles in FILE

Each prints "WALL CPU COUNT" (seconds of the work alone; COUNT the pixels, bytes or triangles),
the form of plakor_peer_rows.
"""
import sys
import time

import numpy as np


def timed(work):
    t0, c0 = time.perf_counter(), time.process_time()
    count = work()
    print("%.6f %.6f %d" % (time.perf_counter() - t0, time.process_time() - c0, count))


def make(folder):
    from astropy.io import fits
    from PIL import Image

    h, w = 3000, 4000
    y, x = np.mgrid[0:h, 0:w]
    rng = np.random.default_rng(7)
    noise = rng.integers(0, 24, (h, w, 3))
    rgb = np.dstack([x * 255 // (w - 1), y * 255 // (h - 1), (x + y) * 255 // (w + h - 2)]) + noise
    img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
    img.save(folder + "/lzw.tif", compression="tiff_lzw")
    img.save(folder + "/plain.tif")
    img.save(folder + "/plain.bmp")
    img.save(folder + "/plain.png")
    img.quantize(256, dither=Image.Dither.NONE).save(folder + "/lzw.gif")
    # 24 MB of int16 and 48 MB of float32.
    field = np.sin(x / 300.0) * np.cos(y / 200.0)
    fits.PrimaryHDU((field * 30000).astype(">i2")).writeto(folder + "/int16.fits", overwrite=True)
    fits.PrimaryHDU(np.vstack([field, field]).astype(">f4")).writeto(folder + "/float32.fits", overwrite=True)


def load(path):
    from PIL import Image

    def work():
        im = Image.open(path)
        im.load()
        return im.size[0] * im.size[1]

    timed(work)


def fits_data(path):
    from astropy.io import fits

    def work():
        with fits.open(path, memmap=False) as hdul:
            return hdul[0].data.nbytes

    timed(work)


def iso(path, n, level):
    from skimage.measure import marching_cubes

    v = np.fromfile(path, dtype=np.float64).reshape(n, n, n)
    timed(lambda: len(marching_cubes(v, level, method="lewiner")[1]))


def main():
    what = sys.argv[1]
    if what == "make":
        make(sys.argv[2])
    elif what == "load":
        load(sys.argv[2])
    elif what == "fits":
        fits_data(sys.argv[2])
    elif what == "iso":
        iso(sys.argv[2], int(sys.argv[3]), float(sys.argv[4]))
    else:
        sys.exit("usage: peer_rows.py make DIR | load FILE | fits FILE | iso FILE N LEVEL")


if __name__ == "__main__":
    main()
