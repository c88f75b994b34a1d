#!/usr/bin/python3
"""Write the seed files of the image reader fuzz targets (bmp_read, gif_read, png_read,
tiff_read, tiff_samples) and of the FITS and metafile inclusion targets (fits_read,
metafile_include).

Usage: make_image_seeds.py CORPUSDIR   (Debian's /usr/bin/python3 with python3-pil,
python3-numpy and python3-astropy; ImageMagick and tiffcp on the path)

The raster seeds are the reader tests' corpus (tests/images/make_reader_corpus.py) made at a
size of 9 x 5 pixels, so that every variant is a seed of a few hundred bytes. The FITS seeds
are written by astropy; the metafile seeds are a small GKSPAK file and a small CGM file in the
layouts the library writes.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
KINDS = {"bmp": "bmp_read", "gif": "gif_read", "png": "png_read", "tiff": "tiff_read", "bands": "tiff_samples"}


def raster_seeds(out):
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["/usr/bin/python3", os.path.join(HERE, "..", "tests", "images", "make_reader_corpus.py"), tmp,
                        "9", "5"], check=True, stderr=subprocess.DEVNULL)
        with open(os.path.join(tmp, "manifest.txt")) as f:
            for line in f:
                name, kind = line.split()[:2]
                target = os.path.join(out, KINDS[kind])
                os.makedirs(target, exist_ok=True)
                shutil.copy(os.path.join(tmp, name), os.path.join(target, name))


def fits_seeds(out):
    import numpy as np
    from astropy.io import fits
    target = os.path.join(out, "fits_read")
    os.makedirs(target, exist_ok=True)
    prim = fits.PrimaryHDU(np.arange(12, dtype=np.int16).reshape(3, 4))
    prim.header["OBJECT"] = "seed, 'quoted'"
    prim.header["BSCALE"] = 1.5
    prim.header["FLAG"] = True
    ext = fits.ImageHDU(np.ones((2, 2), dtype=np.float32), name="SCI")
    table = fits.BinTableHDU.from_columns([fits.Column(name="v", format="PJ()", array=[[1, 2], [3]])])
    fits.HDUList([prim, ext, table]).writeto(os.path.join(target, "three_hdus.fits"), overwrite=True)
    fits.PrimaryHDU().writeto(os.path.join(target, "no_data.fits"), overwrite=True)


def metafile_seeds(out):
    target = os.path.join(out, "metafile_include")
    os.makedirs(target, exist_ok=True)
    fields = ["%10.7f" % v for v in (0.1, 0.2)] + [" 3.0000000"] + ["%10.7f" % v for v in (0.5, 0.6)] + \
        [" 2.0000000", "99.0000000", "10.0000000", "%10.7f" % 0.7, "%10.7f" % 0.1, " 2.0000000", " 9.0000000"]
    lines = ["%10.4f%10.4f" % (29.7, 21.0)] + ["".join(fields[i:i + 8]) for i in range(0, len(fields), 8)]
    with open(os.path.join(target, "lines.gks"), "w") as f:
        f.write("\n".join(lines) + "\n")

    def element(cls, eid, params=b""):
        return struct.pack(">H", cls << 12 | eid << 5 | len(params)) + params + (b"\0" if len(params) % 2 else b"")

    cgm = element(0, 1, b"\x04seed") + element(2, 2, struct.pack(">H", 1)) + \
        element(5, 4, bytes((255, 0, 0, 0))) + element(4, 1, struct.pack(">6h", 0, 0, 2000, 1000, 500, 1500)) + \
        element(0, 2)
    with open(os.path.join(target, "lines.cgm"), "wb") as f:
        f.write(cgm)


def main():
    out = sys.argv[1]
    raster_seeds(out)
    fits_seeds(out)
    metafile_seeds(out)


if __name__ == "__main__":
    main()
