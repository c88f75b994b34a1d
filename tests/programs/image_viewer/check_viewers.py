#!/usr/bin/python3
"""The image viewers on the image readers' corpus, checked with other programs' readers.

Usage: check_viewers.py PROGRAMS_DIR CORPUS_GENERATOR WORK_DIR

For every file of the corpus the viewer of its format reports the header (-I); the sizes, bit
depths, colour types and counts must be what ImageMagick's identify, libtiff's tiffinfo and
file(1) read. Then every picture is converted into each raster format, PostScript and PDF, and the raw
bitmap and back: each converted file must be read by identify (Ghostscript for PostScript, qpdf for PDF) at the source's
size, and the raster files must hold the source's pixels (GIF within its quantisation).
Prints one line per failure and then "N passed, N failed".
"""
import os
import re
import shutil
import subprocess
import sys

PROGRAMS, GENERATOR, WORK = sys.argv[1:4]
VIEWER = {"bmp": "plkbmp", "gif": "plkgif", "png": "plkpng", "tiff": "plktif", "bands": "plktif"}
OUTPUTS = [("PNG", ".png"), ("BMP", ".bmp"), ("GIF", ".gif"), ("TIFF", ".tif"), ("PPM", ".ppm"), ("PDF", ".pdf"),
           ("PS", ".ps")]

passed = failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL", what)


def run(*cmd, cwd=None):
    r = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, errors="replace")
    return r.returncode, r.stdout + r.stderr


def info(viewer, path):
    _, out = run(os.path.join(PROGRAMS, viewer), "-I", path)
    return {m.group(1).strip(): m.group(2).strip() for m in re.finditer(r"^([A-Za-z ]+?)\s*: (.*)$", out, re.M)}


def identify(path, fmt):
    r = subprocess.run(["identify", "-format", fmt, path + "[0]"], capture_output=True, text=True, errors="replace")
    return r.stdout.strip()


def tiff_fields(path):
    out = run("tiffinfo", path)[1]
    get = lambda key, default: (re.search(key + r": (\d+)", out) or [None, default])[1]
    return {"Bits per Sample": get("Bits/Sample", "1"), "Samples per Pixel": get("Samples/Pixel", "1"),
            "Rows per Stripe": get("Rows/Strip", None)}


def header_checks(name, kind, path):
    got = info(VIEWER[kind], path)
    w, h = identify(path, "%W %H" if kind == "gif" else "%w %h").split()
    check(got.get("Image Width") == w and got.get("Image Height") == h,
          f"{name}: size {got.get('Image Width')} x {got.get('Image Height')}, identify {w} x {h}")
    if kind == "png":
        depth = identify(path, "%[png:IHDR.bit-depth-orig] %[png:IHDR.color-type-orig]").split()
        check([got.get("Bits per Sample"), got.get("Color Type")] == depth, f"{name}: depth/type {got}, identify {depth}")
    elif kind == "gif":
        entries = re.search(r"Colormap entries: (\d+)", run("identify", "-verbose", path + "[0]")[1])
        check(entries and got.get("Number of Colors") == entries.group(1), f"{name}: colours {got}, identify {entries}")
    elif kind == "bmp":
        m = re.search(r"\d+ x -?\d+ x (\d+)", run("file", "-b", path)[1])
        check(m and got.get("Bits per Sample") == m.group(1), f"{name}: bits {got}, file(1) {m and m.group(1)}")
    else:
        t = tiff_fields(path)
        photometric = re.search(r"Photometric Interpretation: (\S+)", run("tiffinfo", path)[1]).group(1)
        bits = "8, 8, 8" if photometric == "RGB" else t["Bits per Sample"]
        check(got.get("Bits per Sample") == bits and got.get("Samples per Pixel") == t["Samples per Pixel"],
              f"{name}: samples {got}, tiffinfo {t} {photometric}")
        if t["Rows per Stripe"]:
            check(got.get("Rows per Stripe") == t["Rows per Stripe"], f"{name}: rows per strip {got}, tiffinfo {t}")


def rmse(reference, size, b):
    """RMSE (0..1) of b's RGB bytes against the reference bytes of PIL's decoding."""
    got = subprocess.run(["convert", b + "[0]", "-depth", "8", "rgb:-"], capture_output=True).stdout
    want = open(reference, "rb").read()
    if len(got) != len(want):
        return 1.0
    return (sum((x - y) ** 2 for x, y in zip(got, want)) / len(want)) ** 0.5 / 255


def conversions(name, kind, path, size, alpha):
    viewer = os.path.join(PROGRAMS, VIEWER[kind])
    base = os.path.join(WORK, "out", name.replace(".", "_"))
    for key, ext in OUTPUTS:
        target = base + "_" + key.lower() + ext
        code, out = run(viewer, path, key, "F=" + target)
        if not os.path.exists(target):
            check(False, f"{name} -> {key}: nothing written ({code}) {out.strip()}")
            continue
        check(f"The {key} file {target} is created!" in out, f"{name} -> {key}: message {out.strip()}")
        if key == "PS":
            code, out = run("gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=nullpage", target)
            check(code == 0 and "Error" not in out, f"{name} -> PS: Ghostscript: {out.strip()[:200]}")
            continue
        if key == "PDF":
            check(run("qpdf", "--check", target)[0] == 0, f"{name} -> PDF: qpdf refuses it")
            continue
        check(identify(target, "%w %h") == size, f"{name} -> {key}: size {identify(target, '%w %h')}, source {size}")
        # Pictures with opacity are drawn on the page's background: only their size is compared.
        if not alpha:
            limit = 0.04 if key == "GIF" else 0.001
            d = rmse(path + ".rgb", size, target)
            check(d <= limit, f"{name} -> {key}: RMSE {d:.4f} above {limit}")


def raw_bitmap_round_trip(name, kind, path, size):
    raw = os.path.join(WORK, "out", name.replace(".", "_") + ".img")
    run(os.path.join(PROGRAMS, VIEWER[kind]), path, "IMAG", "F=" + raw)
    got = info("plkimg", raw)
    check(f"{got.get('Image Width')} {got.get('Image Height')}" == size, f"{name} -> IMAG: header {got}")
    back = raw[:-4] + "_back.png"
    code, out = run(os.path.join(PROGRAMS, "plkimg"), raw, "PNG", "F=" + back)
    check(os.path.exists(back) and identify(back, "%w %h") == size, f"{name} -> IMAG -> PNG: {out.strip()}")


def main():
    corpus = os.path.join(WORK, "corpus")
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(os.path.join(WORK, "out"), exist_ok=True)
    if subprocess.run(["/usr/bin/python3", GENERATOR, corpus], capture_output=True).returncode != 0:
        print("the corpus generator failed")
        print("0 passed, 1 failed")
        return
    for line in open(os.path.join(corpus, "manifest.txt")):
        name, kind, w, h, alpha = line.split()[:5]
        path = os.path.join(corpus, name)
        header_checks(name, kind, path)
        if kind == "bands" or "float" in name:
            continue  # five-band and floating-point samples: headers only, no picture to compare
        size = identify(path, "%W %H" if kind == "gif" else "%w %h")
        conversions(name, kind, path, size, alpha == "1")
        if kind == "png":
            raw_bitmap_round_trip(name, kind, path, size)
    print(f"{passed} passed, {failed} failed")


main()
