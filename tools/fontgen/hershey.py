"""Reader of the Hershey vector fonts in James Hurt's .jhf format.

A .jhf line holds one glyph: a 5-character glyph number, a 3-character vertex count and then
pairs of characters, each coordinate being its character code minus ord('R'). The first pair
is the left and right bearing, " R" lifts the pen. Hershey coordinates have y down with the
base line at y = 9; the glyphs here are returned in design units with y up and the base line
at 0, x unchanged (centred on the glyph's own origin).
"""

import os

HERSHEY_DIR = os.environ.get("HERSHEY_DIR", "/usr/share/hershey-fonts")


class HGlyph:
    def __init__(self, number, left, right, strokes):
        self.number = number
        self.left = left
        self.right = right
        self.strokes = strokes  # list of polylines, each a list of (x, y), y up

    def copy(self):
        return HGlyph(self.number, self.left, self.right, [list(s) for s in self.strokes])


def _parse_line(line):
    number = int(line[0:5])
    nvert = int(line[5:8])
    data = line[8:]
    if len(data) < 2 * nvert:
        raise ValueError("short glyph record %d" % number)
    left = ord(data[0]) - 82
    right = ord(data[1]) - 82
    strokes, cur = [], []
    for i in range(1, nvert):
        pair = data[2 * i:2 * i + 2]
        if pair == " R":
            if cur:
                strokes.append(cur)
            cur = []
        else:
            x = ord(pair[0]) - 82
            y = ord(pair[1]) - 82
            cur.append((x, 9 - y))
    if cur:
        strokes.append(cur)
    # A stroke of one point draws nothing on a pen device.
    strokes = [s for s in strokes if len(s) >= 2]
    return HGlyph(number, left, right, strokes)


def load(name):
    """Returns {character code: HGlyph} of a 96-glyph file (codes 32..127 in file order)."""
    path = os.path.join(HERSHEY_DIR, name + ".jhf")
    glyphs = {}
    with open(path, encoding="latin-1") as f:
        lines = [ln.rstrip("\n") for ln in f if ln.strip()]
    for i, line in enumerate(lines):
        glyphs[32 + i] = _parse_line(line)
    return glyphs
