#!/usr/bin/env python3
"""plkdrv replays the demo's plots and independent readers check the results.

Usage: check_replay.py PLKDRV DEMO WORKDIR

The demo writes its pages of bars and contours as GKSPAK, CGM, HPGL and WMF files and as its own
colour PostScript page (EPS). Each file replayed by plkdrv to PostScript is rendered by Ghostscript at 72 dpi
and compared with the demo's page: the ink of one must lie within two pixels of the other's
(CGM and HPGL pages are measured from the drawing's extent, so both pictures are cut to their
ink first). Replays to PDF pass qpdf --check; the PostScript rescaled by S=0.5 renders at half
the size. Needs Debian's Python (PIL), Ghostscript and qpdf.
"""
import os
import shutil
import subprocess
import sys

from PIL import Image, ImageChops, ImageFilter


def run(args, cwd):
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True, check=False)


def render(ps, png):
    subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pnggray", "-r72",
                    "-dFirstPage=1", "-dLastPage=1", "-sOutputFile=" + png, ps], check=True)
    return Image.open(png).convert("L")


def ink(img):
    return img.point(lambda v: 255 if v < 245 else 0)


def crop_to_ink(mask, size=None):
    box = mask.getbbox()
    cut = mask.crop(box)
    return cut.resize(size, Image.NEAREST) if size else cut


def missing(a, b):
    """Share of a's ink farther than two pixels from b's ink."""
    near = b.filter(ImageFilter.MaxFilter(5))
    lost = ImageChops.subtract(a, near)
    total = sum(1 for p in a.getdata() if p)
    return sum(1 for p in lost.getdata() if p) / max(total, 1)


def main():
    plkdrv, demo, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ)
    if run([demo], work).returncode != 0:
        print("the demo failed")
        return 1
    failed = 0
    for page in ["plakor_bars", "plakor_contours"]:
        ref = ink(render(os.path.join(work, page + ".eps"), os.path.join(work, page + "_ref.png")))
        for ext in ["met", "cgm", "hpg", "wmf"]:
            name = "%s_%s" % (page, ext)
            r = run([plkdrv, page + "." + ext, "PS", "F=" + name + ".ps", "-Q"], work)
            got = ink(render(os.path.join(work, name + ".ps"), os.path.join(work, name + ".png")))
            a, b = ref, got
            if ext in ("cgm", "hpg"):
                a = crop_to_ink(ref)
                b = crop_to_ink(got, a.size)
            worst = max(missing(a, b), missing(b, a))
            ok = worst < 0.03
            failed += not ok
            print("%-24s %s  ink apart: %.4f %s" % (name, "ok  " if ok else "FAIL", worst, r.stdout.strip()))
            pdf = name + ".pdf"
            run([plkdrv, page + "." + ext, "PDF", "F=" + pdf, "-Q"], work)
            q = run(["qpdf", "--check", pdf], work)
            ok = q.returncode == 0
            failed += not ok
            print("%-24s %s  qpdf --check" % (pdf, "ok  " if ok else "FAIL"))
    # The demo's PostScript at half its size.
    run([plkdrv, "plakor_bars.psc", "PS", "S=0.5", "F=half.ps", "-Q"], work)
    full = crop_to_ink(ink(render(os.path.join(work, "plakor_bars.psc"), os.path.join(work, "full.png"))))
    half = crop_to_ink(ink(render(os.path.join(work, "half.ps"), os.path.join(work, "half.png"))))
    ratio = (half.size[0] / full.size[0], half.size[1] / full.size[1])
    ok = all(abs(r - 0.5) < 0.02 for r in ratio)
    failed += not ok
    print("%-24s %s  ink %dx%d of %dx%d" % ("half.ps", "ok  " if ok else "FAIL", half.size[0], half.size[1],
                                           full.size[0], full.size[1]))
    print("%d failed" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
