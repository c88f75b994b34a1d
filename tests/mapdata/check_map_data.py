#!/usr/bin/env python3
"""Checks every file of a map data folder against its layout and the readers' limits.

  python3 tests/mapdata/check_map_data.py data/map

Region, border and polygon files: little-endian 32-bit integers in whole records of 20,
coordinates in thousandths of a degree (offsets 180 and 90), codes -2000, -3000, -9000.
Shoreline files: the GSHHS layout (big-endian, 11-integer headers of version >= 7).
Prints one line per file and 'N passed, N failed' at the end; exits 1 on any failure.
"""
import math
import os
import struct
import sys

RECORD_BYTES = 80
LON_MAX, LAT_MAX = 360000, 180000

# The readers' buffers (points per polygon, points and polygons of a filled union, crossings
# of one hatch line with a union).
CONTINENT_POLYGON_POINTS = 4000
CONTINENT_UNION_POINTS = 25000
CONTINENT_UNION_POLYGONS = 500
CONTINENT_CROSSINGS = 100
COUNTRY_POLYGON_POINTS = 25000
SHORE_LIMITS = {  # per polygon, union points, union polygons, points needed to join the union
    "l": (8200, 50000, 300, 20),
    "i": (35000, 200000, 600, 50),
    "h": (170000, 900000, 1200, 100),
}
SHORE_CROSSINGS = 200
HATCH_ANGLES = (0, 30, 45, 70, 90, 135, 150)   # the angles of the predefined patterns

REGION_FILES = list(range(2, 16))
COUNTRY_FILES = {  # name: regions
    "countries_africa.dat": 52, "countries_asia.dat": 51, "countries_australia.dat": 14,
    "countries_europe.dat": 52, "countries_north_america.dat": 32,
    "countries_south_america.dat": 13, "states_usa.dat": 51,
}
EUROPE_GROUPS = {15: (34, 35, 40, 43, 45), 29: (36, 44), 31: (33, 37, 38, 39, 41, 42, 46)}


class Failure(Exception):
    pass


def need(cond, text):
    if not cond:
        raise Failure(text)


def read_le(path):
    with open(path, "rb") as f:
        data = f.read()
    need(len(data) > 0, "empty file")
    need(len(data) % RECORD_BYTES == 0, "%d bytes: not whole records of 20 integers" % len(data))
    vals = struct.unpack("<%di" % (len(data) // 4), data)
    end = vals.index(-9000) if -9000 in vals else -1
    need(end >= 0, "no end code -9000")
    need(all(v == -9000 for v in vals[end:]), "values after the end code")
    need(len(vals) - end <= 20, "more than one record after the end code")
    return vals[:end]


def lonlat(x, y):
    need(0 <= x <= LON_MAX and 0 <= y <= LAT_MAX, "coordinate out of range: %d %d" % (x, y))
    return x / 1000.0 - 180.0, y / 1000.0 - 90.0


def check_region(path):
    """Region files: a line starts with a point followed by -3000, its second point is
    followed by -2000; further points carry no code."""
    vals = read_le(path)
    need(vals, "no lines")
    lines, k, points = 0, 0, 0
    while k < len(vals):
        need(k + 6 <= len(vals), "short line at value %d" % k)
        need(vals[k + 2] == -3000 and vals[k + 5] == -2000,
             "a line must start with point, -3000, point, -2000 (value %d)" % k)
        lonlat(vals[k], vals[k + 1])
        lonlat(vals[k + 3], vals[k + 4])
        k += 6
        points += 2
        prev = None
        while k < len(vals) and vals[k] >= 0 and not (k + 2 < len(vals) and vals[k + 2] == -3000):
            need(k + 1 < len(vals) and vals[k + 1] >= 0, "a point without latitude")
            p = lonlat(vals[k], vals[k + 1])
            if prev:
                need(abs(p[0] - prev[0]) <= 180.0, "a line jumps across the date line")
            prev = p
            k += 2
            points += 1
        need(k >= len(vals) or vals[k] >= 0, "unexpected code at value %d" % k)
        lines += 1
    return "%d lines, %d points" % (lines, points)


def check_border(path):
    vals = read_le(path)
    lines, points, cur = 0, 0, []
    for k, v in enumerate(vals + (-2000,)):
        if v >= 0:
            cur.append(v)
            continue
        need(v == -2000, "unexpected code %d" % v)
        need(len(cur) >= 4 and len(cur) % 2 == 0, "line of odd values or one point (value %d)" % k)
        pts = [lonlat(cur[j], cur[j + 1]) for j in range(0, len(cur), 2)]
        need(all(abs(b[0] - a[0]) <= 180.0 for a, b in zip(pts, pts[1:])),
             "a border jumps across the date line")
        lines += 1
        points += len(pts)
        cur = []
    return "%d lines, %d points" % (lines, points)


def read_polygons(path):
    """(identifier, points) with every code preceded by its identifier times 1000."""
    vals = read_le(path)
    polys, cur, ident = [], [], None
    for v in vals + (-9000,):
        if v >= 0:
            cur.append(v)
            continue
        need(v == -2000 or v == -9000, "unexpected code %d" % v)
        need(cur and cur[-1] % 1000 == 0, "the value before a code is no identifier times 1000")
        coords, nxt = cur[:-1], cur[-1] // 1000
        if ident is None:
            need(not coords, "points before the first identifier")
        else:
            need(len(coords) % 2 == 0 and len(coords) >= 6, "polygon %d: fewer than 3 points"
                 % ident)
            polys.append((ident, [lonlat(coords[j], coords[j + 1])
                                  for j in range(0, len(coords), 2)]))
        ident = nxt
        cur = []
        if v == -9000:
            break
    need(ident == 0, "the end code is not introduced by identifier 0")
    return polys


def crossings(rings, step=0.1):
    """Most crossings of one hatch line with all rings, over the pattern angles, on the
    longitude/latitude plane (an edge counts where lower end <= line < upper end)."""
    worst = 0
    for ang in HATCH_ANGLES:
        s, c = math.sin(math.radians(ang)), math.cos(math.radians(ang))
        counts = {}
        for ring in rings:
            ys = [-x * s + y * c for x, y in ring]
            n = len(ys)
            for k in range(n):
                a, b = ys[k], ys[(k + 1) % n]
                lo, hi = (a, b) if a < b else (b, a)
                for r in range(math.ceil(lo / step), math.ceil(hi / step)):
                    counts[r] = counts.get(r, 0) + 1
        if counts:
            worst = max(worst, max(counts.values()))
    return worst


def no_date_line_jump(ident, ring):
    n = len(ring)
    need(all(abs(ring[k][0] - ring[k - 1][0]) <= 180.0 for k in range(n)),
         "polygon %d crosses the date line" % ident)


def check_continents(path):
    polys = read_polygons(path)
    ids = [i for i, _ in polys]
    need(ids == sorted(ids), "identifiers not ascending")
    need(set(ids) == set(range(1, 9)), "identifiers other than 1-8: %s" % sorted(set(ids)))
    total = sum(len(p) for _, p in polys)
    biggest = max(len(p) for _, p in polys)
    need(biggest <= CONTINENT_POLYGON_POINTS, "a polygon of %d points" % biggest)
    need(total <= CONTINENT_UNION_POINTS, "%d points in the union" % total)
    need(len(polys) <= CONTINENT_UNION_POLYGONS, "%d polygons in the union" % len(polys))
    for ident, ring in polys:
        if ident == 1:
            need(max(p[1] for p in ring) < -60.0, "an Antarctic polygon north of -60")
        else:
            no_date_line_jump(ident, ring)
    ant = max((p for i, p in polys if i == 1), key=len)
    need(len(ant) > 500, "Antarctica has %d points (the outline rule needs more than 500)"
         % len(ant))
    need(ant[-2:] == [(180.0, -90.0), (-180.0, -90.0)], "Antarctica not closed along the pole")
    need(ant[0][0] == -180.0 and ant[-3][0] == 180.0, "Antarctica not from -180 to 180")
    need(all(b[0] >= a[0] - 10.0 for a, b in zip(ant, ant[1:-2])) and
         all(abs(b[0] - a[0]) <= 15.0 for a, b in zip(ant, ant[1:-2])),
         "the Antarctic coast does not run eastward without jumps")
    for i, ring in polys:
        if i == 1 and ring is not ant:
            need(len(ring) <= 500, "a second Antarctic polygon of more than 500 points")
    cross = crossings([p for _, p in polys])
    need(cross <= CONTINENT_CROSSINGS, "%d crossings on one hatch line" % cross)
    return "%d polygons, %d points, largest %d, Antarctica %d, %d crossings" % (
        len(polys), total, biggest, len(ant), cross)


def check_countries(path, regions):
    polys = read_polygons(path)
    ids = {i for i, _ in polys}
    need(ids == set(range(1, regions + 1)),
         "regions missing or out of range: %s" % sorted(ids ^ set(range(1, regions + 1))))
    biggest = max(len(p) for _, p in polys)
    need(biggest <= COUNTRY_POLYGON_POINTS, "a polygon of %d points" % biggest)
    for ident, ring in polys:
        no_date_line_jump(ident, ring)
    cross = max(crossings([p]) for _, p in polys if len(p) > 200) if biggest > 200 else 0
    return "%d polygons, %d points, largest %d, at most %d crossings in one polygon" % (
        len(polys), sum(len(p) for _, p in polys), biggest, cross)


def read_gshhs(path):
    with open(path, "rb") as f:
        data = f.read()
    polys, pos = [], 0
    while pos < len(data):
        need(pos + 44 <= len(data), "short header at byte %d" % pos)
        h = struct.unpack(">11i", data[pos:pos + 44])
        ident, n, flag, west, east, south, north = h[:7]
        level, version = flag & 255, (flag >> 8) & 255
        need(version >= 7, "header version %d" % version)
        need(1 <= level <= 4, "level %d" % level)
        need(n >= 4, "polygon %d has %d points" % (ident, n))
        pos += 44
        need(pos + 8 * n <= len(data), "polygon %d: short point data" % ident)
        v = struct.unpack(">%di" % (2 * n), data[pos:pos + 8 * n])
        pos += 8 * n
        xs, ys = v[0::2], v[1::2]
        need((min(xs), max(xs), min(ys), max(ys)) == (west, east, south, north),
             "polygon %d: bounds differ from its points" % ident)
        need(-180000000 <= west and east <= 360000000 and -90000000 <= south and
             north <= 90000000, "polygon %d: coordinates out of range" % ident)
        need((xs[0], ys[0]) == (xs[-1], ys[-1]), "polygon %d is not closed" % ident)
        ring = [((x - 360000000 if x > 180000000 else x) / 1e6, y / 1e6) for x, y in zip(xs, ys)]
        polys.append((level, north / 1e6, ring))
    return polys


def check_shore(path, res):
    per, union_pts, union_polys, join = SHORE_LIMITS[res]
    polys = read_gshhs(path)
    biggest = max(len(r) for _, _, r in polys)
    need(biggest + 2 <= per, "a polygon of %d points" % biggest)
    ant = [(lv, r) for lv, north, r in polys if north < -60.0 and
           sum(1 for a, b in zip(r, r[1:]) if abs(b[0] - a[0]) > 15.0) > 0]
    need(len(ant) == 1 and ant[0][0] == 1, "not one Antarctic polygon of level 1 around the pole")
    r = ant[0][1]
    need(sum(1 for a, b in zip(r, r[1:]) if abs(b[0] - a[0]) > 15.0) == 1,
         "the Antarctic polygon jumps more than once")
    union = [rg for lv, _, rg in polys if lv in (1, 2) and len(rg) > join]
    # a polygon crossing the date line in the Arctic is collected twice by the sea fill
    twice = [rg for rg in union if max(p[1] for p in rg) > 60.0 and
             any(abs(b[0] - a[0]) > 100.0 for a, b in zip(rg, rg[1:]))]
    pts = sum(len(rg) for rg in union + twice) + 2
    need(pts <= union_pts, "%d points in the sea union" % pts)
    need(len(union) + len(twice) <= union_polys, "%d polygons in the sea union"
         % (len(union) + len(twice)))
    cross = crossings(union)
    need(cross <= SHORE_CROSSINGS, "%d crossings on one hatch line" % cross)
    return "%d polygons, largest %d, sea union %d polygons of %d points, %d crossings" % (
        len(polys), biggest, len(union) + len(twice), pts, cross)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/map"
    checks = [("map0.dat", check_border), ("map1.dat", check_continents)]
    checks += [("map%d.dat" % n, check_region) for n in REGION_FILES]
    checks += [(name, lambda p, r=r: check_countries(p, r)) for name, r in COUNTRY_FILES.items()]
    for res in "lih":
        name = "gshhs_%s.b" % res
        if res in "li" or os.path.exists(os.path.join(folder, name)):
            checks.append((name, lambda p, r=res: check_shore(p, r)))
    passed = failed = 0
    for name, fn in checks:
        path = os.path.join(folder, name)
        try:
            need(os.path.exists(path), "missing")
            text = fn(path)
            print("ok   %-30s %s" % (name, text))
            passed += 1
        except Failure as e:
            print("FAIL %-30s %s" % (name, e))
            failed += 1
    # The European groups of the country fill: every member region exists (checked above)
    # and the groups do not overlap.
    members = [m for g in EUROPE_GROUPS.values() for m in g]
    if len(members) != len(set(members)):
        print("FAIL European groups overlap")
        failed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
