"""Coordinate tables and character records of the stroke-font data format.

A set is a coordinate table (packed: one int16 per point, low byte x, high byte y, both signed
bytes; or two int16 tables x and y) and an index table of records. A record is its length L in
words followed by contour entries: point count C and 1-based first position S, and when C is
negative a third word with an offset (low byte dx, high byte dy, signed bytes) that is scaled by
0.5 in stroke sets and by 2 in outline sets. Contours reuse points already in the table wherever
the same shape is there, moved by the offset; that is what keeps the sets small.
"""

STROKE = "stroke"
OUTLINE = "outline"

STROKE_MAX_POINTS = 55
OUTLINE_MAX_POINTS = 99


def _frac(v):
    f = v - int(v // 1)
    if f not in (0.0, 0.5):
        raise ValueError("coordinate %r is not a multiple of 0.5" % v)
    return f


class Table:
    """One coordinate table with the records that point into it."""

    def __init__(self, kind, pinned=None):
        self.kind = kind
        self.factor = 0.5 if kind == STROKE else 2.0
        self.max_points = STROKE_MAX_POINTS if kind == STROKE else OUTLINE_MAX_POINTS
        self.pts = []  # (x, y) ints, or None for a position not yet filled
        self._tokens = {}
        self._tok = []  # token of the step from pts[i] to pts[i+1]
        self._cache = None
        for pos, run in sorted((pinned or {}).items()):
            self._place(pos - 1, [tuple(p) for p in run])

    # ---- table maintenance ----------------------------------------------------------------
    def _token(self, a, b):
        if a is None or b is None:
            return "\x00"
        d = (b[0] - a[0], b[1] - a[1])
        t = self._tokens.get(d)
        if t is None:
            t = chr(0x100 + len(self._tokens))
            self._tokens[d] = t
        return t

    def _place(self, start, run):
        while len(self.pts) < start + len(run):
            self.pts.append(None)
        for i, p in enumerate(run):
            if self.pts[start + i] is not None and self.pts[start + i] != p:
                raise ValueError("pinned runs overlap at position %d" % (start + i + 1))
            self.pts[start + i] = p
        self._tok = [self._token(self.pts[i], self.pts[i + 1]) for i in range(len(self.pts) - 1)]
        self._cache = None

    def _string(self):
        if self._cache is None:
            self._cache = "".join(self._tok)
        return self._cache

    def _check_point(self, p):
        if self.kind == STROKE and not (-128 <= p[0] <= 127 and -128 <= p[1] <= 127):
            raise ValueError("point %r does not fit a packed byte pair" % (p,))
        if not (-32768 <= p[0] <= 32767 and -32768 <= p[1] <= 32767):
            raise ValueError("point %r does not fit int16" % (p,))

    def _holes(self):
        holes, i = [], 0
        while i < len(self.pts):
            if self.pts[i] is None:
                j = i
                while j < len(self.pts) and self.pts[j] is None:
                    j += 1
                holes.append((i, j - i))
                i = j
            else:
                i += 1
        return holes

    def _store(self, q):
        """Stores the run q (ints) and returns its 0-based start."""
        for p in q:
            self._check_point(p)
        for start, length in self._holes():
            if length >= len(q):
                self._place(start, q)
                return start
        # Share points with the end of the table when the run starts where it ends.
        n = len(self.pts)
        for k in range(min(len(q) - 1, n), 0, -1):
            if self.pts[n - k:] == q[:k]:
                self._place(n, q[k:])
                return n - k
        self._place(n, q)
        return n

    # ---- offsets ------------------------------------------------------------------------------
    def _offset_word(self, off):
        """Offset (font units) to the packed offset word, or None when it cannot be expressed."""
        bx, by = off[0] / self.factor, off[1] / self.factor
        if bx != int(bx) or by != int(by):
            return None
        bx, by = int(bx), int(by)
        if not (-128 <= bx <= 127 and -128 <= by <= 127):
            return None
        w = ((by & 0xFF) << 8) | (bx & 0xFF)
        return w - 0x10000 if w >= 0x8000 else w

    # ---- contours -----------------------------------------------------------------------------
    def contour_words(self, contour, reuse=True):
        """Entry words (C, S[, offset]) of one contour given in final font units."""
        n = len(contour)
        if n < 2:
            raise ValueError("a contour needs two points")
        if n > self.max_points:
            raise ValueError("contour of %d points exceeds %d" % (n, self.max_points))
        fx, fy = _frac(contour[0][0]), _frac(contour[0][1])
        q = []
        for x, y in contour:
            if _frac(x) != fx or _frac(y) != fy:
                raise ValueError("contour mixes whole and half coordinates: %r" % (contour,))
            q.append((int(round(x - fx)), int(round(y - fy))))
        if self.kind == OUTLINE and (fx or fy):
            raise ValueError("outline coordinates must be whole numbers")
        best = None
        if reuse:
            s = self._string()
            for cand in (q, q[::-1]):
                pat = "".join(self._token(cand[i], cand[i + 1]) for i in range(n - 1))
                start = s.find(pat)
                while start >= 0:
                    t0 = self.pts[start]
                    off = (cand[0][0] - t0[0] + fx, cand[0][1] - t0[1] + fy)
                    if off == (0, 0):
                        best = (start, None)
                        break
                    w = self._offset_word(off)
                    if w is not None and best is None:
                        best = (start, w)
                    start = s.find(pat, start + 1)
                if best is not None and best[1] is None:
                    break
        if best is None:
            start = self._store(q)
            w = None
            if fx or fy:
                w = self._offset_word((fx, fy))
            best = (start, w)
        start, w = best
        if w is None:
            return [n, start + 1]
        return [-n, start + 1, w]

    def record(self, contours, reuse=True):
        words = []
        for c in contours:
            words += self.contour_words(c, reuse)
        return [len(words) + 1] + words

    # ---- reading back ---------------------------------------------------------------------
    def decode(self, words):
        """Contours (font units) that a record draws: used to check pinned and composed records."""
        if words[0] != len(words):
            raise ValueError("record length word %d for %d words" % (words[0], len(words)))
        out, i = [], 1
        while i < len(words):
            c, s = words[i], words[i + 1]
            dx = dy = 0.0
            if c < 0:
                w = words[i + 2] & 0xFFFF
                bx, by = w & 0xFF, w >> 8
                bx -= 256 if bx >= 128 else 0
                by -= 256 if by >= 128 else 0
                dx, dy = bx * self.factor, by * self.factor
                i += 3
            else:
                i += 2
            pts = self.pts[s - 1:s - 1 + abs(c)]
            out.append([(x + dx, y + dy) for x, y in pts])
        return out

    def pin_record(self, words, contours):
        """Uses the given record words for a glyph after checking that they draw its contours."""
        got = self.decode(words)
        if segments(got) != segments(contours):
            raise ValueError("pinned record %r does not draw the glyph" % (words,))
        return list(words)

    def finish(self):
        """The table with positions nobody uses filled by their neighbour (never referenced)."""
        out, last = [], (0, 0)
        for p in self.pts:
            if p is None:
                p = last
            out.append(p)
            last = p
        return out

    def unused(self):
        return sum(1 for p in self.pts if p is None)


def segments(contours):
    """The set of undirected segments drawn by some polylines (for comparing drawings)."""
    out = set()
    for c in contours:
        for a, b in zip(c, c[1:]):
            a, b = (float(a[0]), float(a[1])), (float(b[0]), float(b[1]))
            if a != b:
                out.add((min(a, b), max(a, b)))
    return out


def clean(poly):
    """Drops repeated consecutive points."""
    out = []
    for p in poly:
        if not out or out[-1] != p:
            out.append(p)
    return out


def merge_strokes(strokes, max_points=STROKE_MAX_POINTS):
    """Joins polylines that meet end to end and drops duplicates; long ones are split."""
    polys = [clean([tuple(p) for p in s]) for s in strokes]
    polys = [p for p in polys if len(p) >= 2]
    seen, uniq = set(), []
    for p in polys:
        key = tuple(p)
        if key in seen or tuple(reversed(p)) in seen:
            continue
        seen.add(key)
        uniq.append(p)
    polys = uniq
    changed = True
    while changed:
        changed = False
        for i in range(len(polys)):
            for j in range(len(polys)):
                if i == j:
                    continue
                a, b = polys[i], polys[j]
                if len(a) + len(b) - 1 > max_points:
                    continue
                m = None
                if a[-1] == b[0]:
                    m = a + b[1:]
                elif a[-1] == b[-1]:
                    m = a + b[::-1][1:]
                elif a[0] == b[0] and i < j:
                    m = a[::-1] + b[1:]
                if m is not None:
                    polys[i] = m
                    del polys[j]
                    changed = True
                    break
            if changed:
                break
    out = []
    for p in polys:
        while len(p) > max_points:
            out.append(p[:max_points])
            p = p[max_points - 1:]
        out.append(p)
    return out
