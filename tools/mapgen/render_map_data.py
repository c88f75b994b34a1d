#!/usr/bin/python3
"""Draws the map data files to PNG with matplotlib, reading them in their own layouts (not
with the generator's code), for a look at the data:

  /usr/bin/python3 tools/mapgen/render_map_data.py [--data data/map] [--out /tmp/map-sheets]
"""
import argparse
import math
import os
import struct

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.collections import LineCollection, PolyCollection  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))


def ints_le(path):
    with open(path, "rb") as f:
        data = f.read()
    return struct.unpack("<%di" % (len(data) // 4), data[: len(data) // 4 * 4])


def coord(lonv, latv):
    return lonv / 1000.0 - 180.0, latv / 1000.0 - 90.0


def read_region(path):
    """Lines of a region file: a point is emitted with the pen of the code after it (move
    -3000, draw -2000, keep -1000 or any code below -1), or with the current pen when a
    coordinate follows; -9000 ends."""
    lines, cur = [], []
    pen_draw = False
    pend = []      # the values of the point being read
    point = None   # the complete point waiting for its pen

    def emit(p, draw):
        nonlocal cur
        if draw and cur:
            cur.append(p)
        else:
            if len(cur) > 1:
                lines.append(cur)
            cur = [p]

    for v in ints_le(path):
        if v >= -1:
            if point is not None:
                emit(point, pen_draw)
                point = None
            pend.append(v)
            if len(pend) == 2:
                point = coord(*pend)
                pend = []
            continue
        if v == -2000:
            pen_draw = True
        elif v == -3000:
            pen_draw = False
        if point is not None:
            emit(point, pen_draw)
            point = None
        if v == -9000:
            break
    if len(cur) > 1:
        lines.append(cur)
    return lines


def read_border(path):
    lines, cur, pend = [], [], []
    for v in ints_le(path):
        if v >= 0:
            pend.append(v)
            if len(pend) == 2:
                cur.append(coord(*pend))
                pend = []
            continue
        if v == -1000:
            continue
        if len(cur) > 1:
            lines.append(cur)
        cur, pend = [], []
        if v == -9000:
            break
    return lines


def read_polygons(path):
    """(identifier, ring) of a polygon file: the value before a code is the identifier of the
    polygon that follows; -1000 is ignored; -9000 ends."""
    polys, cur, ident = [], [], None
    vals = []
    for v in ints_le(path):
        if v == -1000:
            continue
        if v < 0:
            ring_vals = vals[:-1]
            nxt = vals[-1] if vals else 0
            if ident is not None and len(ring_vals) >= 6:
                polys.append((ident, [coord(ring_vals[k], ring_vals[k + 1])
                                      for k in range(0, len(ring_vals) - 1, 2)]))
            ident = int(math.floor(nxt / 1000.0 + 0.5))
            vals = []
            if v == -9000:
                break
            continue
        vals.append(v)
    return polys


def read_gshhs(path):
    """(level, points) of a GSHHS-layout file, longitudes above 180 less 360."""
    with open(path, "rb") as f:
        data = f.read()
    out, pos = [], 0
    while pos + 32 <= len(data):
        ident, n, flag = struct.unpack(">3i", data[pos:pos + 12])
        north = struct.unpack(">i", data[pos + 24:pos + 28])[0] / 1e6
        version = (flag >> 8) & 255
        pos += 32 + (12 if version >= 7 else 4)
        pts = struct.unpack(">%di" % (2 * n), data[pos:pos + 8 * n])
        pos += 8 * n
        ring = []
        for k in range(n):
            x = pts[2 * k] / 1e6
            ring.append((x - 360.0 if x > 180.0 else x, pts[2 * k + 1] / 1e6))
        out.append((flag & 255, north, ring))
    return out


def split_jumps(pts, limit=15.0):
    out, cur = [], [pts[0]]
    for a, b in zip(pts, pts[1:]):
        if abs(b[0] - a[0]) > limit:
            out.append(cur)
            cur = [b]
        else:
            cur.append(b)
    out.append(cur)
    return [c for c in out if len(c) > 1]


def fill_ring(pts, north):
    """A shoreline polygon as a fill ring on the longitude/latitude plane: Antarctica closed
    along the pole at its date-line jump; other polygons crossing the date line drawn twice,
    shifted by 360 on one side."""
    if north < -60.0:
        out = [pts[0]]
        for a, b in zip(pts, pts[1:]):
            if abs(b[0] - a[0]) > 15.0:
                out += [(a[0], -90.0), (b[0], -90.0)]
            out.append(b)
        return [out]
    jumps = any(abs(b[0] - a[0]) > 180.0 for a, b in zip(pts, pts[1:]))
    if not jumps:
        return [pts]
    cont = [pts[0]]
    for x, y in pts[1:]:
        px = cont[-1][0]
        x = x - 360.0 if x - px > 180.0 else x + 360.0 if x - px < -180.0 else x
        cont.append((x, y))
    return [cont, [(x - 360.0, y) for x, y in cont], [(x + 360.0, y) for x, y in cont]]


COLOURS = plt.get_cmap("tab20").colors


def world_axes(title, figsize=(14, 7.4)):
    fig, ax = plt.subplots(figsize=figsize)
    ax.set_xlim(-180, 180)
    ax.set_ylim(-90, 90)
    ax.set_aspect("equal")
    ax.set_title(title)
    ax.set_xticks(range(-180, 181, 30))
    ax.set_yticks(range(-90, 91, 30))
    ax.grid(True, lw=0.3, color="0.8")
    return fig, ax


def save(fig, out, name):
    path = os.path.join(out, name)
    fig.savefig(path, dpi=110, bbox_inches="tight")
    plt.close(fig)
    print(path)


def sheet_regions(data, out):
    fig, ax = world_axes("Region coastlines 3-9 (colour per file) and border file 0 (black)")
    for k, n in enumerate(range(3, 10)):
        lines = read_region(os.path.join(data, "map%d.dat" % n))
        ax.add_collection(LineCollection(lines, lw=0.5, color=COLOURS[2 * k]))
        ax.plot([], [], color=COLOURS[2 * k], label="map%d" % n)
    ax.add_collection(LineCollection(read_border(os.path.join(data, "map0.dat")), lw=0.4,
                                     color="black"))
    ax.legend(loc="lower left", fontsize=8)
    save(fig, out, "regions_world.png")
    fig, ax = world_axes("Region border files 2 and 10-15 (15 equals 2)")
    for k, n in enumerate([2, 10, 11, 12, 13, 14]):
        lines = read_region(os.path.join(data, "map%d.dat" % n))
        ax.add_collection(LineCollection(lines, lw=0.5, color=COLOURS[2 * k]))
        ax.plot([], [], color=COLOURS[2 * k], label="map%d" % n)
    ax.legend(loc="lower left", fontsize=8)
    save(fig, out, "regions_borders.png")
    # Europe close up: coastline file 5 with border file 11.
    fig, ax = plt.subplots(figsize=(10, 9))
    ax.set_xlim(-25, 45)
    ax.set_ylim(34, 72)
    ax.set_aspect(1.6)
    ax.add_collection(LineCollection(read_region(os.path.join(data, "map5.dat")), lw=0.6,
                                     color="tab:blue"))
    ax.add_collection(LineCollection(read_region(os.path.join(data, "map11.dat")), lw=0.5,
                                     color="tab:red"))
    ax.set_title("map5 (Europe coastlines) and map11 (Europe borders)")
    save(fig, out, "regions_europe.png")


def sheet_continents(data, out):
    polys = read_polygons(os.path.join(data, "map1.dat"))
    fig, ax = world_axes("map1: continent polygons by identifier (lakes 8 in blue)")
    for ident, ring in polys:
        colour = "tab:blue" if ident == 8 else COLOURS[(2 * ident) % 20]
        ax.add_collection(PolyCollection([ring], facecolor=colour, edgecolor="none"))
        outline = ring[:-2] if ident == 1 and len(ring) > 500 else ring + ring[:1]
        ax.plot([p[0] for p in outline], [p[1] for p in outline], lw=0.3, color="black")
    for ident in range(1, 9):
        ax.plot([], [], lw=6, color="tab:blue" if ident == 8 else COLOURS[(2 * ident) % 20],
                label=str(ident))
    ax.legend(loc="lower left", fontsize=8, ncol=8)
    save(fig, out, "continents_world.png")
    # Polar view of Antarctica: the pole points must close the polygon at the pole.
    fig, ax = plt.subplots(figsize=(8, 8))
    for ident, ring in polys:
        if ident != 1:
            continue
        xy = [polar(p) for p in ring]
        ax.add_collection(PolyCollection([xy], facecolor="0.7", edgecolor="none"))
        outline = xy[:-2] if len(ring) > 500 else xy + xy[:1]
        ax.plot([p[0] for p in outline], [p[1] for p in outline], lw=0.6, color="black")
    ax.set_xlim(-35, 35)
    ax.set_ylim(-35, 35)
    ax.set_aspect("equal")
    ax.set_title("map1 identifier 1 (Antarctica), polar view")
    save(fig, out, "continents_antarctica.png")


def polar(p):
    r = 90.0 + p[1]
    a = math.radians(p[0])
    return r * math.sin(a), -r * math.cos(a)


def sheet_countries(data, out):
    views = {
        "countries_africa.dat": (-26, 60, -40, 40),
        "countries_asia.dat": (20, 180, -15, 82),
        "countries_australia.dat": (100, 180, -55, 25),
        "countries_europe.dat": (-30, 60, 30, 75),
        "countries_north_america.dat": (-180, -10, 5, 85),
        "countries_south_america.dat": (-95, -25, -60, 15),
        "states_usa.dat": (-180, -60, 15, 75),
    }
    for name, (x0, x1, y0, y1) in views.items():
        polys = read_polygons(os.path.join(data, name))
        fig, ax = plt.subplots(figsize=(11, 8))
        for ident, ring in polys:
            ax.add_collection(PolyCollection([ring], facecolor=COLOURS[ident % 20],
                                             edgecolor="black", lw=0.25))
        seen = set()
        for ident, ring in sorted(polys, key=lambda p: -len(p[1])):
            if ident in seen:
                continue
            seen.add(ident)
            cx = sum(p[0] for p in ring) / len(ring)
            cy = sum(p[1] for p in ring) / len(ring)
            if x0 < cx < x1 and y0 < cy < y1:
                ax.text(cx, cy, str(ident), fontsize=6, ha="center", va="center")
        ax.set_xlim(x0, x1)
        ax.set_ylim(y0, y1)
        ax.set_aspect(1.0 / max(0.3, math.cos(math.radians(0.5 * (y0 + y1)))))
        ax.set_title("%s: %d polygons, %d regions" % (name, len(polys), len(seen)))
        save(fig, out, name.replace(".dat", ".png"))


def sheet_gshhs(data, out):
    for res in "lihf":
        path = os.path.join(data, "gshhs_%s.b" % res)
        if not os.path.exists(path):
            continue
        polys = read_gshhs(path)
        fig, ax = world_axes("gshhs_%s.b: land (level 1), lakes (2), islands in lakes (3)"
                             % res)
        colours = {1: "#c8b88a", 2: "#7fb2e5", 3: "#c8b88a", 4: "#7fb2e5"}
        for level in (1, 2, 3, 4):
            rings = []
            for lev, north, pts in polys:
                if lev == level and len(pts) > 2:
                    rings += fill_ring(pts, north)
            ax.add_collection(PolyCollection(rings, facecolor=colours[level], edgecolor="none"))
        lines = []
        for lev, north, pts in polys:
            lines += split_jumps(pts)
        ax.add_collection(LineCollection(lines, lw=0.2, color="black"))
        save(fig, out, "gshhs_%s.png" % res)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default=os.path.join(TOP, "data", "map"))
    ap.add_argument("--out", default="/tmp/map-sheets")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    sheet_regions(a.data, a.out)
    sheet_continents(a.data, a.out)
    sheet_countries(a.data, a.out)
    sheet_gshhs(a.data, a.out)


if __name__ == "__main__":
    main()
