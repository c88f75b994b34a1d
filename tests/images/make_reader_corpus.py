#!/usr/bin/python3
"""Write the image files that the reader tests decode, with PIL's decoding of each beside it.

Usage: make_reader_corpus.py OUTDIR [WIDTH HEIGHT]   (Debian's /usr/bin/python3 with python3-pil and
python3-numpy; ImageMagick's convert and libtiff's tiffcp on the path)

Files come from PIL, ImageMagick, tiffcp and, for the encodings that none of them writes (BMP of
4 bits, RLE4, top-down rows, the five-band TIFF), from the small writers below; every picture is
then decoded by PIL, never by the code under test. OUTDIR/manifest.txt has one line per file:

    NAME KIND WIDTH HEIGHT ALPHA INFO

KIND is bmp, gif, png, tiff or bands; ALPHA is 1 when NAME.a holds the opacity bytes the reader
must give; NAME.rgb holds the RGB bytes of PIL's decoding, reduced to 8 bits by the readers' rule
(the high byte of 16-bit samples); for bands, NAME.u16 holds the five 16-bit bands per pixel
(little-endian). INFO says what the file is (colour type and bit depth for PNG) so the test can
check that the set is complete.
"""
import os
import struct
import subprocess
import sys
import zlib

import numpy as np
from PIL import Image

W, H = 37, 23  # odd sizes: partial bytes of packed rows, every Adam7 pass, partial tiles


def base_rgb():
    y, x = np.mgrid[0:H, 0:W]
    r = (x * 255 // (W - 1)).astype(np.uint8)
    g = (y * 255 // (H - 1)).astype(np.uint8)
    b = ((x * 7 + y * 13) % 256).astype(np.uint8)
    return np.dstack([r, g, b])


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Corpus:
    def __init__(self, out):
        self.out = out
        self.lines = []

    def path(self, name):
        return os.path.join(self.out, name)

    def add(self, name, kind, rgb, alpha=None, info=""):
        h, w = rgb.shape[:2]
        with open(self.path(name + ".rgb"), "wb") as f:
            f.write(np.ascontiguousarray(rgb, dtype=np.uint8).tobytes())
        if alpha is not None:
            with open(self.path(name + ".a"), "wb") as f:
                f.write(np.ascontiguousarray(alpha, dtype=np.uint8).tobytes())
        self.lines.append("%s %s %d %d %d %s" % (name, kind, w, h, 0 if alpha is None else 1, info or "-"))

    def add_decoded(self, name, kind, info=""):
        """The file NAME as PIL decodes it (first frame), 16-bit samples to their high byte."""
        im = Image.open(self.path(name))
        im.load()
        rgb, alpha = pil_pixels(im)
        self.add(name, kind, rgb, alpha, info)

    def write(self):
        with open(self.path("manifest.txt"), "w") as f:
            f.write("\n".join(self.lines) + "\n")


def pil_pixels(im):
    """RGB and (for images with an alpha channel) opacity of PIL's decoding."""
    mode = im.mode
    a = np.array(im)
    if mode in ("I;16", "I;16B", "I;16L", "I"):
        v = (a.astype(np.uint32) >> 8).astype(np.uint8)
        return np.dstack([v, v, v]), None
    if mode == "F":
        raise ValueError("float images are decoded by float_reference")
    if mode in ("1", "L"):
        v = a.astype(np.uint8) * (255 if mode == "1" else 1)
        return np.dstack([v, v, v]), None
    if mode == "LA":
        return np.dstack([a[..., 0]] * 3), a[..., 1]
    if mode == "P":
        return np.array(im.convert("RGB")), None
    if mode == "RGBA":
        return a[..., :3], a[..., 3]
    return np.array(im.convert("RGB")), None


# ---- PNG -------------------------------------------------------------------------------------

def png_ihdr(path):
    with open(path, "rb") as f:
        d = f.read(33)
    w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", d[16:29])
    return ctype, depth, interlace


def png_files(c):
    rgb = base_rgb()
    grey = rgb[..., 0]
    alpha = ((np.mgrid[0:H, 0:W][1] * 255) // (W - 1)).astype(np.uint8)
    rgba = np.dstack([rgb, alpha])
    src = c.path("src_rgba.png")
    Image.fromarray(rgba, "RGBA").save(src)
    src_rgb = c.path("src_rgb.png")
    Image.fromarray(rgb, "RGB").save(src_rgb)
    made = []

    def pil(name, im, **kw):
        im.save(c.path(name), **kw)
        made.append(name)

    pil("png_grey1.png", Image.fromarray(grey > 127).convert("1"))
    pil("png_grey8.png", Image.fromarray(grey, "L"))
    pil("png_grey16.png", Image.fromarray((grey.astype(np.uint16) * 257 + 3).astype(np.uint16), "I;16"))
    pil("png_rgb8.png", Image.fromarray(rgb, "RGB"))
    pil("png_rgba8.png", Image.fromarray(rgba, "RGBA"))
    pil("png_greya8.png", Image.fromarray(np.dstack([grey, alpha]), "LA"))
    quant = Image.fromarray(rgb, "RGB").quantize(200)
    pil("png_pal8.png", quant)
    for bits, colours in ((1, 2), (2, 4), (4, 16)):
        pil("png_pal%d.png" % bits, Image.fromarray(rgb, "RGB").quantize(colours), bits=bits)
    # Transparency from tRNS: a grey value, an RGB colour, palette entries.
    pil("png_grey8_trns.png", Image.fromarray(grey, "L"), transparency=int(grey[3, 5]))
    pil("png_rgb8_trns.png", Image.fromarray(rgb, "RGB"), transparency=tuple(int(v) for v in rgb[4, 6]))
    pil("png_pal8_trns.png", quant, transparency=bytes(range(0, 256, 3))[:60])
    # ImageMagick: the low grey depths, 16-bit colour and grey with alpha, Adam7 interlacing.
    for bits in (2, 4):
        name = "png_grey%d.png" % bits
        run("convert", src_rgb, "-colorspace", "gray", "-depth", str(bits), "-define", "png:bit-depth=%d" % bits,
            "-define", "png:color-type=0", c.path(name))
        made.append(name)
    im_jobs = [
        ("png_rgb16.png", src_rgb, ["-depth", "16"], "PNG48:"),
        ("png_rgba16.png", src, ["-depth", "16"], "PNG64:"),
        ("png_greya16.png", src, ["-colorspace", "gray", "-depth", "16", "-define", "png:color-type=4"], ""),
        ("png_rgb8_i.png", src_rgb, ["-interlace", "PNG"], "PNG24:"),
        ("png_rgba8_i.png", src, ["-interlace", "PNG"], "PNG32:"),
        ("png_rgb16_i.png", src_rgb, ["-depth", "16", "-interlace", "PNG"], "PNG48:"),
        ("png_grey8_i.png", src_rgb, ["-colorspace", "gray", "-interlace", "PNG", "-define", "png:color-type=0"], ""),
        ("png_grey1_i.png", c.path("png_grey1.png"), ["-interlace", "PNG", "-define", "png:bit-depth=1"], ""),
        ("png_pal8_i.png", c.path("png_pal8.png"), ["-interlace", "PNG"], "PNG8:"),
        ("png_pal4_i.png", c.path("png_pal4.png"), ["-interlace", "PNG", "-define", "png:bit-depth=4"], "PNG8:"),
    ]
    for name, source, args, prefix in im_jobs:
        run("convert", source, *args, "-define", "png:exclude-chunk=bKGD", prefix + c.path(name))
        made.append(name)
    for name in made:
        ctype, depth, interlace = png_ihdr(c.path(name))
        im = Image.open(c.path(name))
        im.load()
        rgb_ref, alpha_ref = pil_pixels(im)
        # tRNS: a pixel is transparent exactly where its sample equals the chunk's value.
        t = im.info.get("transparency")
        if t is not None and alpha_ref is None:
            if im.mode == "P":
                table = np.frombuffer(t, np.uint8) if isinstance(t, bytes) else None
                idx = np.array(im)
                alpha_ref = np.where(idx < len(table), table[np.minimum(idx, len(table) - 1)], 255).astype(np.uint8)
            elif im.mode == "RGB":
                alpha_ref = np.where(np.all(np.array(im) == np.array(t), axis=2), 0, 255).astype(np.uint8)
            else:
                alpha_ref = np.where(np.array(im) == t, 0, 255).astype(np.uint8)
        c.add(name, "png", rgb_ref, alpha_ref, "c%dd%di%d" % (ctype, depth, interlace))


# ---- BMP -------------------------------------------------------------------------------------

def bmp_bytes(w, h, bits, rows, palette, compression=0, top_down=False):
    """A BMP of 40-byte header: rows are the file's lines in file order (already encoded)."""
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    data = b"".join(rows) if compression == 0 else rows
    offset = 14 + 40 + len(table)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, -h if top_down else h, 1, bits, compression, len(data), 2835, 2835,
                       len(palette), 0)
    return head + info + table + data


def packed_lines(idx, bits, bottom_up=True):
    lines = []
    order = range(idx.shape[0] - 1, -1, -1) if bottom_up else range(idx.shape[0])
    for y in order:
        v = 0
        n = 0
        out = bytearray()
        for x in idx[y]:
            v = (v << bits) | int(x)
            n += bits
            if n == 8:
                out.append(v)
                v = n = 0
        if n:
            out.append(v << (8 - n))
        while len(out) % 4:
            out.append(0)
        lines.append(bytes(out))
    return lines


def rle_encode(idx, bits):
    """RLE8 or RLE4 data: runs of equal pixels, absolute runs for the rest, end of line and bitmap."""
    out = bytearray()
    for y in range(idx.shape[0] - 1, -1, -1):
        row = [int(v) for v in idx[y]]
        x = 0
        while x < len(row):
            run_len = 1
            while x + run_len < len(row) and row[x + run_len] == row[x] and run_len < 255:
                run_len += 1
            if run_len >= 3 or len(row) - x < 3:
                v = row[x] if bits == 8 else (row[x] << 4 | row[x])
                out += bytes((run_len, v))
                x += run_len
                continue
            n = min(255, len(row) - x)
            k = 3
            while k < n and not (x + k + 2 < len(row) and row[x + k] == row[x + k + 1] == row[x + k + 2]):
                k += 1
            if bits == 4 and k % 2:
                # Odd absolute runs of RLE4 are left out: PIL decodes a pixel too many for them.
                if x + k < len(row) and k < 254:
                    k += 1
                else:
                    for v in row[x:x + k]:
                        out += bytes((1, v << 4 | v))
                    x += k
                    continue
            chunk = row[x:x + k]
            if bits == 8:
                body = bytes(chunk)
            else:
                padded = chunk + [0] * (len(chunk) & 1)
                body = bytes(padded[i] << 4 | padded[i + 1] for i in range(0, len(padded), 2))
            out += bytes((0, k)) + body + (b"\0" if len(body) & 1 else b"")
            x += k
        out += b"\0\0"
    out += b"\0\1"
    return bytes(out)


def bmp_files(c):
    rgb = base_rgb()
    img = Image.fromarray(rgb, "RGB")
    img.save(c.path("bmp_rgb24.bmp"))
    Image.fromarray(np.dstack([rgb, np.full((H, W), 200, np.uint8)]), "RGBA").save(c.path("bmp_rgba32.bmp"))
    img.convert("1").save(c.path("bmp_bits1.bmp"))
    quant = img.quantize(180)
    quant.save(c.path("bmp_pal8.bmp"))
    img.convert("L").save(c.path("bmp_grey8.bmp"))
    for name in ("bmp_rgb24.bmp", "bmp_rgba32.bmp", "bmp_bits1.bmp", "bmp_pal8.bmp", "bmp_grey8.bmp"):
        c.add_decoded(name, "bmp", "pil")
    # ImageMagick's BMP3 of 8 bits, run-length encoded.
    run("convert", c.path("bmp_pal8.bmp"), "-compress", "RLE", "BMP3:" + c.path("bmp_rle8_magick.bmp"))
    c.add_decoded("bmp_rle8_magick.bmp", "bmp", "magick")
    # 4 bits, RLE4, RLE8 and top-down rows from the writer above; PIL decodes them.
    q16 = img.quantize(16)
    pal16 = [tuple(q16.getpalette()[3 * i:3 * i + 3]) for i in range(16)]
    idx16 = np.array(q16)
    q256 = img.quantize(250)
    pal256 = [tuple(q256.getpalette()[3 * i:3 * i + 3]) for i in range(256)]
    idx256 = np.array(q256)
    files = {
        "bmp_bits4.bmp": bmp_bytes(W, H, 4, packed_lines(idx16, 4), pal16),
        "bmp_rle4.bmp": bmp_bytes(W, H, 4, rle_encode(idx16, 4), pal16, compression=2),
        "bmp_rle8.bmp": bmp_bytes(W, H, 8, rle_encode(idx256, 8), pal256, compression=1),
        "bmp_pal8_topdown.bmp": bmp_bytes(W, H, 8, packed_lines(idx256, 8, bottom_up=False), pal256, top_down=True),
    }
    for name, data in files.items():
        with open(c.path(name), "wb") as f:
            f.write(data)
        c.add_decoded(name, "bmp", "writer")


# ---- GIF -------------------------------------------------------------------------------------

def gif_files(c):
    big = Image.fromarray(np.array(Image.fromarray(base_rgb()).resize((W * 2, H * 2))), "RGB")
    q = big.quantize(120)
    q.save(c.path("gif_interlaced.gif"))  # PIL interlaces pictures of 16 pixels and more
    q.save(c.path("gif_plain.gif"), interlace=False)
    q.save(c.path("gif_transparent.gif"), transparency=5)
    q.save(c.path("gif_comment.gif"), comment=b"a, b, c: commas 0x2C in a comment")
    frames = [big.quantize(64), big.rotate(90).quantize(64), big.transpose(Image.FLIP_LEFT_RIGHT).quantize(64)]
    frames[0].save(c.path("gif_frames.gif"), save_all=True, append_images=frames[1:], duration=44, loop=0)
    small = Image.fromarray(base_rgb()).quantize(8)
    small.save(c.path("gif_small_table.gif"))
    run("convert", c.path("gif_plain.gif"), "GIF87:" + c.path("gif_87a.gif"))
    for name in ("gif_interlaced.gif", "gif_plain.gif", "gif_transparent.gif", "gif_comment.gif", "gif_frames.gif",
                 "gif_small_table.gif", "gif_87a.gif"):
        c.add_decoded(name, "gif")


# ---- TIFF ------------------------------------------------------------------------------------

def float_reference(path):
    a = np.array(Image.open(path), dtype=np.float64)
    lo, hi = a.min(), a.max()
    v = np.zeros_like(a) if hi == lo else np.floor((a - lo) * 255.0 / (hi - lo) + 0.5)
    v = v.astype(np.uint8)
    return np.dstack([v, v, v])


def five_band_tiff(path, bands, little=True):
    """An uncompressed TIFF of five 16-bit grey samples per pixel in one strip."""
    h, w, _ = bands.shape
    e = "<" if little else ">"
    data = bands.astype(e + "u2").tobytes()
    entries = [(256, 4, 1, w), (257, 4, 1, h), (258, 3, 5, 0), (259, 3, 1, 1), (262, 3, 1, 1), (273, 4, 1, 0),
               (277, 3, 1, 5), (278, 4, 1, h), (279, 4, 1, len(data)), (284, 3, 1, 1)]
    ifd_size = 2 + 12 * len(entries) + 4
    bits_at = 8 + ifd_size
    data_at = bits_at + 10
    out = (b"II" if little else b"MM") + struct.pack(e + "HI", 42, 8) + struct.pack(e + "H", len(entries))
    for tag, typ, count, value in entries:
        if tag == 258:
            value = bits_at
        if tag == 273:
            value = data_at
        if typ == 3 and count == 1:
            out += struct.pack(e + "HHIHH", tag, typ, count, value, 0)
        else:
            out += struct.pack(e + "HHII", tag, typ, count, value)
    out += struct.pack(e + "I", 0) + struct.pack(e + "5H", *([16] * 5)) + data
    with open(path, "wb") as f:
        f.write(out)


def tiff_files(c):
    rgb = base_rgb()
    img = Image.fromarray(rgb, "RGB")
    grey = img.convert("L")
    jobs = {
        "tif_rgb8.tif": (img, {}),
        "tif_rgb8_lzw.tif": (img, {"compression": "tiff_lzw"}),
        "tif_rgb8_packbits.tif": (img, {"compression": "packbits"}),
        "tif_grey8.tif": (grey, {}),
        "tif_grey8_lzw.tif": (grey, {"compression": "tiff_lzw"}),
        "tif_bits1.tif": (img.convert("1"), {}),
        "tif_pal8.tif": (img.quantize(100), {}),
        "tif_grey16.tif": (Image.fromarray((np.array(grey).astype(np.uint16) * 257 + 5).astype(np.uint16), "I;16"), {}),
    }
    for name, (im, kw) in jobs.items():
        im.save(c.path(name), **kw)
        c.add_decoded(name, "tiff", "pil")
    base = c.path("tif_rgb8.tif")
    tiffcp = {
        "tif_rgb8_strips3.tif": ["-r", "3"],
        "tif_rgb8_tiles.tif": ["-t", "-w", "16", "-l", "16"],
        "tif_rgb8_tiles_lzw.tif": ["-t", "-w", "16", "-l", "16", "-c", "lzw"],
        "tif_rgb8_tiles_packbits.tif": ["-t", "-w", "32", "-l", "16", "-c", "packbits"],
        "tif_rgb8_lzw_pred.tif": ["-c", "lzw:2", "-r", "5"],
        "tif_rgb8_big.tif": ["-B", "-c", "lzw", "-r", "4"],
        "tif_grey8_packbits_strips.tif": ["-c", "packbits", "-r", "7"],
    }
    for name, args in tiffcp.items():
        src = c.path("tif_grey8.tif") if "grey" in name else base
        run("tiffcp", *args, src, c.path(name))
        c.add_decoded(name, "tiff", "tiffcp")
    # LZW strips that decode to many kilobytes, so that the reader's fast loop does most of the
    # work and hands over to its careful end: noise (codes of every width, the table cleared
    # again and again) and a smooth picture (long strings), with and without the predictor. The
    # noise takes 64 colours, which a GIF made from it holds exactly.
    rng = np.random.default_rng(11)
    ys, xs = np.mgrid[0:97, 0:181]
    noise = (rng.integers(0, 4, (97, 181, 3)) * 85).astype(np.uint8)
    smooth = np.dstack([xs * 255 // 180, ys * 255 // 96, (xs + ys) % 256]).astype(np.uint8)
    for name, pixels in (("tif_rgb8_lzw_noise.tif", noise), ("tif_rgb8_lzw_smooth.tif", smooth)):
        Image.fromarray(pixels, "RGB").save(c.path(name), compression="tiff_lzw")
        c.add_decoded(name, "tiff", "pil")
        pred = name.replace(".tif", "_pred.tif")
        run("tiffcp", "-c", "lzw:2", "-r", "64", c.path(name), c.path(pred))
        c.add_decoded(pred, "tiff", "tiffcp")
    run("convert", base, "-depth", "16", c.path("tif_rgb16.tif"))
    run("tiffcp", "-B", c.path("tif_rgb16.tif"), c.path("tif_rgb16_big.tif"))
    run("tiffcp", "-c", "lzw", c.path("tif_rgb16.tif"), c.path("tif_rgb16_lzw.tif"))
    run("convert", c.path("tif_grey8.tif"), "-define", "tiff:photometric=min-is-white", c.path("tif_grey8_white.tif"))
    run("convert", c.path("tif_grey8.tif"), "-depth", "4", c.path("tif_grey4.tif"))
    for name in ("tif_rgb16.tif", "tif_rgb16_big.tif", "tif_rgb16_lzw.tif", "tif_grey8_white.tif", "tif_grey4.tif"):
        c.add_decoded(name, "tiff", "magick")
    floats = (np.array(grey).astype(np.float32) / 64.0 - 1.0).astype(np.float32)
    Image.fromarray(floats, "F").save(c.path("tif_float.tif"))
    c.add("tif_float.tif", "tiff", float_reference(c.path("tif_float.tif")), None, "float")
    # The five-band 16-bit samples, rewritten in strips of two rows by tiffcp, in both byte orders.
    y, x = np.mgrid[0:H, 0:W]
    bands = np.dstack([(x * 1000 + y) % 65536, (y * 2000 + x) % 65536, np.full((H, W), 0x1234), (x * y * 37) % 65536,
                       65535 - x * 300]).astype(np.uint16)
    five_band_tiff(c.path("bands_src.tif"), bands)
    run("tiffcp", "-r", "2", c.path("bands_src.tif"), c.path("bands_le.tif"))
    run("tiffcp", "-B", "-r", "3", c.path("bands_src.tif"), c.path("bands_be.tif"))
    for name in ("bands_le.tif", "bands_be.tif"):
        with open(c.path(name + ".u16"), "wb") as f:
            f.write(bands.astype("<u2").tobytes())
        c.lines.append("%s bands %d %d 0 tiffcp" % (name, W, H))


def main():
    global W, H
    out = sys.argv[1]
    if len(sys.argv) == 4:
        W, H = int(sys.argv[2]), int(sys.argv[3])
    os.makedirs(out, exist_ok=True)
    c = Corpus(out)
    png_files(c)
    bmp_files(c)
    gif_files(c)
    tiff_files(c)
    c.write()


if __name__ == "__main__":
    main()
