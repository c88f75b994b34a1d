#!/usr/bin/python3
"""Draws every stroke-font set of lib/text/fontdata/ to PNG sheets, for looking at the glyphs.

    /usr/bin/python3 tools/fontgen/render_sets.py [--data lib/text/fontdata] [--out DIR] [--scale N]

It reads the generated C++ files back (not the generator's state), decodes every record as
the character layer does and draws strokes as polylines and outline records as filled
even-odd polygons. Each cell shows the character code, the base line (grey) and the advance
width (a red tick). A last row per sheet sets a sample text with the slot's spacing.
Needs python3-pil.
"""

import argparse
import glob
import os
import re

from PIL import Image, ImageChops, ImageDraw

ARRAY = re.compile(r"const int16_t (\w+)\[\w+\] = \{(.*?)\};", re.S)

# Extra gap after each character in character heights, and the height in font units.
SPACING = {"font1": (0, 7), "font1_greek": (0, 7), "lcomsc": (0, 21)}
SAMPLES = {
    "lcomro": "Quick brown fox: 0123 Äß ©",
    "lcomsc": "Script text",
    "lgscri": "Gothic script",
    "lgroma": "Gothic Roman 1234",
    "font1": "Default font 1 ÄÖÜ",
    "font4": "Simplex 0123 äöüß",
    "font5": "Duplex 0123 äöüß",
    "font6": "Triplex 0123 äöüß",
    "font11": "Outline Äöß 0123",
    "font12": "Outline Äöß 0123",
    "font13": "Outline Äöß 0123",
    "font14": "Outline Äöß 0123",
}


def s8(v):
    v &= 0xFF
    return v - 256 if v >= 128 else v


def load(data_dir):
    arrays, labels, owner = {}, {}, {}
    for path in sorted(glob.glob(os.path.join(data_dir, "*.cpp"))):
        text = open(path, encoding="utf-8").read()
        last_table = None
        for m in ARRAY.finditer(text):
            name, body = m.group(1), m.group(2)
            vals, labs = [], []
            for line in body.split("\n"):
                code, _, comment = line.partition("//")
                nums = [int(t) for t in code.replace(",", " ").split()]
                vals += nums
                if name.endswith("_index") and nums:
                    labs.append(comment.strip())
            arrays[name] = vals
            if name.endswith("_points") or name.endswith("_x"):
                last_table = name.rsplit("_", 1)[0]
            if name.endswith("_index"):
                labels[name[:-6]] = labs
                owner[name[:-6]] = last_table
    return arrays, labels, owner


def records(index):
    out, i = [], 0
    while i < len(index):
        n = index[i]
        if n < 1 or i + n > len(index):
            raise ValueError("bad record length %d at word %d" % (n, i))
        out.append(index[i:i + n])
        i += n
    return out


def contours(rec, table, arrays):
    packed = table + "_points" in arrays
    f = 0.5 if packed else 2.0
    out, i = [], 1
    while i < len(rec):
        c, s = rec[i], rec[i + 1]
        dx = dy = 0.0
        if c < 0:
            dx, dy = s8(rec[i + 2]) * f, s8(rec[i + 2] >> 8) * f
            i += 3
        else:
            i += 2
        pts = []
        for k in range(s - 1, s - 1 + abs(c)):
            if packed:
                w = arrays[table + "_points"][k]
                pts.append((s8(w) + dx, s8(w >> 8) + dy))
            else:
                pts.append((arrays[table + "_x"][k] + dx, arrays[table + "_y"][k] + dy))
        out.append(pts)
    return out, not packed


def draw_glyph(img, cs, filled, ox, oy, sc):
    if filled:
        # Even-odd fill: each contour toggles the pixels it covers, in a box around the glyph.
        px = [(ox + x * sc, oy - y * sc) for c in cs for x, y in c]
        x0, y0 = int(min(p[0] for p in px)) - 1, int(min(p[1] for p in px)) - 1
        x1, y1 = int(max(p[0] for p in px)) + 2, int(max(p[1] for p in px)) + 2
        size = (x1 - x0, y1 - y0)
        mask = Image.new("1", size, 0)
        for c in cs:
            tmp = Image.new("1", size, 0)
            ImageDraw.Draw(tmp).polygon([(ox + x * sc - x0, oy - y * sc - y0) for x, y in c], fill=1)
            mask = ImageChops.logical_xor(mask, tmp)
        img.paste(0, (x0, y0), mask=mask)
    else:
        d = ImageDraw.Draw(img)
        for c in cs:
            d.line([(ox + x * sc, oy - y * sc) for x, y in c], fill=0, width=max(1, int(sc / 4)))


def sheet(name, arrays, labels, owner, out_dir, scale, page_rows=0):
    table = owner[name]
    recs = records(arrays[name + "_index"])
    glyphs = []
    filled = False
    for rec in recs:
        cs, filled = contours(rec, table, arrays)
        glyphs.append(cs)
    ys = [p[1] for cs in glyphs for c in cs for p in c]
    xs = [p[0] for cs in glyphs for c in cs for p in c]
    unit = scale / 8.0 if filled else (scale * 3 if name in ("font1", "font1_greek") else scale)
    cols = 16
    cw = int((max(xs) - min(min(xs), 0) + 4) * unit) + 8
    ch = int((max(ys) - min(ys) + 4) * unit) + 16
    rows = (len(glyphs) + cols - 1) // cols
    width = cols * cw
    img = Image.new("L", (width, rows * ch + ch + 40), 255)
    d = ImageDraw.Draw(img)
    d.text((4, 2), "%s: %d records, table %s" % (name, len(recs), table), fill=0)
    fixed = name in ("font1",)
    for i, cs in enumerate(glyphs):
        ox = (i % cols) * cw + 4 - min(min(xs), 0) * unit + 2 * unit
        oy = 14 + (i // cols) * ch + (max(ys) + 2) * unit
        d.line([(ox - unit, oy), (ox + (max(xs) + 1) * unit, oy)], fill=190)
        w = 6 if fixed else max(p[0] for c in cs for p in c)
        d.line([(ox + w * unit, oy - 3), (ox + w * unit, oy + 3)], fill=128)
        lab = labels[name][i] if i < len(labels[name]) else ""
        d.text(((i % cols) * cw + 2, 14 + (i // cols) * ch), lab.split()[0] if lab else "", fill=100)
        draw_glyph(img, cs, filled, ox, oy, unit)
    # Sample line, for the spacing between characters.
    text = SAMPLES.get(name)
    if text:
        gap_h = SPACING.get(name, (0.2 if filled else 0.25, 200 if filled else 21))
        gap = gap_h[0] * gap_h[1]
        blank = 60 if filled else (6 if name == "font1" else 9)
        by = 14 + rows * ch + (max(ys) + 2) * unit
        x = 4 + 2 * unit
        by_code = {int(lab.split()[0]): k for k, lab in enumerate(labels[name]) if lab}
        for c in text:
            code = ord(c) if ord(c) < 127 else _national(c)
            k = by_code.get(code)
            if c == " " or k is None:
                x += (blank + gap) * unit
                continue
            cs = glyphs[k]
            draw_glyph(img, cs, filled, x, by, unit)
            w = 6 if fixed else max(p[0] for cc in cs for p in cc)
            x += (w + gap) * unit
    path = os.path.join(out_dir, name + ".png")
    img.save(path)
    if page_rows:
        # Pages of a few rows each, small enough to look at glyph by glyph.
        height = img.size[1]
        for page, top in enumerate(range(0, height, page_rows * ch)):
            bottom = min(height, top + page_rows * ch + 14)
            img.crop((0, top, width, bottom)).save(os.path.join(out_dir, "%s_p%d.png" % (name, page)))
    return path


NATIONAL = "ÄÖÜäöüß"


def _national(c):
    """Internal code of the few national characters the sample lines use."""
    if c in NATIONAL:
        return 127 + NATIONAL.index(c)
    return 264 if c == "©" else None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default=os.path.normpath(os.path.join(here, "..", "..", "lib", "text", "fontdata")))
    ap.add_argument("--out", default="font-sheets")
    ap.add_argument("--scale", type=float, default=3.0)
    ap.add_argument("--page-rows", type=int, default=0, help="also write pages of this many rows")
    ap.add_argument("sets", nargs="*")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    arrays, labels, owner = load(args.data)
    for name in args.sets or sorted(labels):
        print(sheet(name, arrays, labels, owner, args.out, args.scale, args.page_rows))


if __name__ == "__main__":
    main()
