"""Plane geometry on longitude/latitude points: simplification, areas, boxes, scan-line counts."""
import math


def _seg_dist2(p, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    px, py = p[0] - ax, p[1] - ay
    d2 = dx * dx + dy * dy
    if d2 == 0.0:
        return px * px + py * py
    t = max(0.0, min(1.0, (px * dx + py * dy) / d2))
    ex, ey = px - t * dx, py - t * dy
    return ex * ex + ey * ey


def simplify_line(pts, tol):
    """Douglas-Peucker with both end points kept."""
    n = len(pts)
    if n <= 2 or tol <= 0:
        return list(pts)
    keep = [False] * n
    keep[0] = keep[-1] = True
    tol2 = tol * tol
    stack = [(0, n - 1)]
    while stack:
        i, j = stack.pop()
        best, idx = -1.0, -1
        a, b = pts[i], pts[j]
        for k in range(i + 1, j):
            d = _seg_dist2(pts[k], a, b)
            if d > best:
                best, idx = d, k
        if idx >= 0 and best > tol2:
            keep[idx] = True
            stack.append((i, idx))
            stack.append((idx, j))
    return [p for p, k in zip(pts, keep) if k]


def simplify_ring(ring, tol):
    """Douglas-Peucker on a closed ring (first point not repeated): split at the first point
    and the point farthest from it, so that a small ring keeps its extent."""
    n = len(ring)
    if n <= 3:
        return list(ring)
    p0 = ring[0]
    far = max(range(n), key=lambda k: (ring[k][0] - p0[0]) ** 2 + (ring[k][1] - p0[1]) ** 2)
    first = simplify_line(ring[: far + 1], tol)
    second = simplify_line(ring[far:] + [p0], tol)
    return first + second[1:-1]


def _shoelace(ring, scale):
    s = 0.0
    n = len(ring)
    for k in range(n):
        x1, y1 = ring[k]
        x2, y2 = ring[(k + 1) % n]
        s += (x1 * y2 - x2 * y1) * scale(y1, y2)
    return 0.5 * s


def ring_area(ring):
    """Signed area in square degrees (counter-clockwise positive)."""
    return _shoelace(ring, lambda y1, y2: 1.0)


def ring_area_km2(ring):
    """Approximate area in square kilometres (each degree of longitude scaled by cos(lat))."""
    cos_mid = lambda y1, y2: math.cos(math.radians(0.5 * (y1 + y2)))  # noqa: E731
    return abs(_shoelace(ring, cos_mid)) * 111.195 * 111.195


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), max(xs), min(ys), max(ys)


def centroid(pts):
    n = len(pts)
    return sum(p[0] for p in pts) / n, sum(p[1] for p in pts) / n


def in_box(p, box):
    x0, x1, y0, y1 = box
    return x0 <= p[0] <= x1 and y0 <= p[1] <= y1


def point_in_ring(p, ring):
    x, y = p
    inside = False
    n = len(ring)
    for k in range(n):
        x1, y1 = ring[k]
        x2, y2 = ring[k - 1]
        if (y1 > y) != (y2 > y):
            if x < x1 + (x2 - x1) * (y - y1) / (y2 - y1):
                inside = not inside
    return inside


def max_scanline_crossings(rings, angles=(0, 30, 45, 70, 90, 135, 150), step=0.1):
    """The most crossings one hatch line makes with the edges of all rings, with the hatch
    lines of each angle laid across the longitude/latitude plane as the scan-line fill lays
    them (half-open rule: an edge counts when its lower end <= r < its upper end)."""
    worst = 0
    for ang in angles:
        s, c = math.sin(math.radians(ang)), math.cos(math.radians(ang))
        counts = {}
        for ring in rings:
            n = len(ring)
            # rotate so that the hatch direction becomes horizontal: y' = -x sin + y cos
            ys = [-x * s + y * c for x, y in ring]
            for k in range(n):
                ya, yb = ys[k], ys[(k + 1) % n]
                if ya == yb:
                    continue
                lo, hi = (ya, yb) if ya < yb else (yb, ya)
                r0 = math.ceil(lo / step)
                r1 = math.ceil(hi / step)  # scan lines r0*step .. (r1-1)*step
                for r in range(r0, r1):
                    counts[r] = counts.get(r, 0) + 1
        if counts:
            worst = max(worst, max(counts.values()))
    return worst


def unwrap(ring):
    """Longitudes moved by whole turns so that consecutive points differ by at most 180."""
    out = [ring[0]]
    for x, y in ring[1:]:
        px = out[-1][0]
        while x - px > 180.0:
            x -= 360.0
        while x - px < -180.0:
            x += 360.0
        out.append((x, y))
    return out


def split_date_line(ring):
    """Cuts a ring whose continuous longitudes pass 180 into the parts west and east of it
    (each clipped at the date line, the eastern one moved by -360)."""
    def clip(pts, keep_west):
        out = []
        n = len(pts)
        for k in range(n):
            a, b = pts[k - 1], pts[k]
            ina = a[0] <= 180.0 if keep_west else a[0] >= 180.0
            inb = b[0] <= 180.0 if keep_west else b[0] >= 180.0
            if ina != inb:
                t = (180.0 - a[0]) / (b[0] - a[0])
                out.append((180.0, a[1] + t * (b[1] - a[1])))
            if inb:
                out.append(b)
        return out
    west = clip(ring, True)
    east = [(x - 360.0, y) for x, y in clip(ring, False)]
    return [r for r in (west, east) if len(r) >= 3]


def date_line_parts(ring):
    """A ring that jumps across the date line, as the parts west and east of it; other rings
    as they are."""
    if not any(abs(b[0] - a[0]) > 180.0 for a, b in zip(ring, ring[1:] + ring[:1])):
        return [ring]
    u = unwrap(ring)
    if min(p[0] for p in u) < -180.0:
        u = [(x + 360.0, y) for x, y in u]
    return split_date_line(u)
