#!/usr/bin/python3
"""Write FITS files with astropy.io.fits and what astropy reads from them, for the FITS reader test.

Usage: make_fits_corpus.py OUTDIR   (Debian's /usr/bin/python3 with python3-astropy and numpy)

Files: one primary image per BITPIX (8, 16, 32, 64, -32, -64), images scaled by BSCALE and
BZERO, a file of several HDUs (an image extension, a binary table with a heap, so PCOUNT > 0,
an ASCII table, and an image after them), and a random-groups file (GCOUNT > 1) followed by an
image extension. OUTDIR/expected.txt holds, as astropy reads them back:

    file NAME
    hdu N EXT BYTES            extension type (0 primary, 1 IMAGE, 2 TABLE, 3 BINTABLE), data bytes
    key NAME TYPE VALUE        TYPE: int, real, str, bool; VALUE as astropy gives it
    data FILE                  the HDU's data bytes as stored (big-endian, unscaled)
"""
import os
import sys

import numpy as np
from astropy.io import fits

EXT = {"PrimaryHDU": 0, "ImageHDU": 1, "TableHDU": 3 - 1, "BinTableHDU": 3, "GroupsHDU": 0}


def image(dtype, shape=(5, 7)):
    n = int(np.prod(shape))
    if np.dtype(dtype).kind == "f":
        return (np.arange(n, dtype=np.float64).reshape(shape) * 1.25 - 3.5).astype(dtype)
    info = np.iinfo(dtype)
    step = (int(info.max) - int(info.min)) // (n - 1)
    return np.array([int(info.min) + k * step for k in range(n)], dtype=dtype).reshape(shape)


def write_all(out):
    files = {}
    for dtype in (np.uint8, np.int16, np.int32, np.int64, np.float32, np.float64):
        name = "bitpix_%s.fits" % np.dtype(dtype).name
        hdu = fits.PrimaryHDU(image(dtype))
        hdu.header["OBJECT"] = "M 31, 'Andromeda'"
        hdu.header["EXPTIME"] = (12.5, "seconds")
        hdu.header["FLAG"] = True
        hdu.header["EMPTY"] = ""
        hdu.header["COMMENT"] = "a comment card"
        hdu.writeto(os.path.join(out, name), overwrite=True)
        files[name] = None
    scaled = fits.PrimaryHDU(np.arange(35, dtype=np.int16).reshape(5, 7))
    scaled.scale("int16", bzero=32768, bscale=0.5)
    scaled.writeto(os.path.join(out, "scaled.fits"), overwrite=True)
    files["scaled.fits"] = None
    heap = fits.BinTableHDU.from_columns([
        fits.Column(name="ID", format="J", array=np.arange(4)),
        fits.Column(name="VAR", format="PE()", array=[np.arange(k + 1, dtype=np.float32) for k in range(4)]),
    ])
    ascii_table = fits.TableHDU.from_columns([fits.Column(name="X", format="F8.3", array=np.array([1.5, 2.25]))])
    hdus = fits.HDUList([fits.PrimaryHDU(image(np.int16, (3, 4))), fits.ImageHDU(image(np.float32, (2, 3)), name="SCI"),
                         heap, ascii_table, fits.ImageHDU(image(np.int32, (4, 2)), name="AFTER")])
    hdus.writeto(os.path.join(out, "several.fits"), overwrite=True)
    files["several.fits"] = None
    groups_data = np.arange(3 * 2 * 2, dtype=np.float32).reshape(3, 1, 2, 2)
    group = fits.GroupData(groups_data, parnames=["P1", "P2"], pardata=[np.arange(3.0), np.arange(3.0) * 2],
                           bitpix=-32)
    fits.HDUList([fits.GroupsHDU(group), fits.ImageHDU(image(np.int16, (2, 2)), name="AFTER")]).writeto(
        os.path.join(out, "groups.fits"), overwrite=True)
    files["groups.fits"] = None
    return files


def describe(out):
    lines = []
    for name in sorted(f for f in os.listdir(out) if f.endswith(".fits")):
        lines.append("file %s" % name)
        with fits.open(os.path.join(out, name), do_not_scale_image_data=True) as hl:
            for n, hdu in enumerate(hl, start=1):
                raw = b""
                if hdu.header.get("NAXIS", 0) > 0:
                    offset = hdu._data_offset
                    size = abs(hdu.header["BITPIX"]) // 8
                    for k in range(1, hdu.header["NAXIS"] + 1):
                        size *= hdu.header["NAXIS%d" % k]
                    with open(os.path.join(out, name), "rb") as f:
                        f.seek(offset)
                        raw = f.read(size)
                    # What astropy decodes from those bytes, as the file stores it.
                    if isinstance(hdu, (fits.PrimaryHDU, fits.ImageHDU)) and not isinstance(hdu, fits.GroupsHDU):
                        assert np.ascontiguousarray(hdu.data).astype(hdu.data.dtype.newbyteorder(">")).tobytes() == raw
                ext = EXT[type(hdu).__name__]
                data = "%s.hdu%d.bin" % (name, n)
                with open(os.path.join(out, data), "wb") as f:
                    f.write(raw)
                lines.append("hdu %d %d %d" % (n, ext, len(raw)))
                lines.append("data %s" % data)
                for key in ("BITPIX", "NAXIS", "NAXIS1", "NAXIS2", "PCOUNT", "GCOUNT", "BSCALE", "BZERO", "OBJECT",
                            "EXPTIME", "FLAG", "EMPTY", "EXTNAME", "SIMPLE"):
                    if key not in hdu.header:
                        continue
                    v = hdu.header[key]
                    if isinstance(v, bool):
                        lines.append("key %s bool %d" % (key, int(v)))
                    elif isinstance(v, int):
                        lines.append("key %s int %d" % (key, v))
                    elif isinstance(v, float):
                        lines.append("key %s real %r" % (key, v))
                    else:
                        lines.append("key %s str %s" % (key, v.replace("\n", " ")))
    with open(os.path.join(out, "expected.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_all(out)
    describe(out)


if __name__ == "__main__":
    main()
