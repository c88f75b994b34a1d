#!/usr/bin/env python3
"""Builds the map data folder (data/map/) from Natural Earth, the US Census states and GSHHG.

  npm install --prefix /tmp/mapsrc world-atlas@2.0.2 us-atlas@3.0.1
  apt-get install gmt gmt-gshhg-low gmt-gshhg-high     # gmt-gshhg-full for resolution f
  python3 tools/mapgen/mapgen.py --npm /tmp/mapsrc/node_modules            # committed files
  python3 tools/mapgen/mapgen.py --only shore --shore h,f --rivers l,i,h,f   # on demand

Only the standard library is used; GMT is called as a program.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import continents  # noqa: E402
import country_tables as tables  # noqa: E402
import geometry as geo  # noqa: E402
import gshhg  # noqa: E402
import records  # noqa: E402
from natural_earth import Countries, state_polygons  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Simplification per output: Douglas-Peucker tolerance in degrees; smallest polygons kept.
NE_TOLERANCE = 0.02            # region, border and country files (Natural Earth 1:50m)
STATE_TOLERANCE = 0.01         # states (US Census 1:10m)
CONTINENT = dict(res="l", tol=0.07, land_km2=1500.0, lake_km2=4000.0)
SHORE = {  # resolution: GMT minimum area (km2) and tolerance
    "l": dict(area=200, tol=0.04),
    "i": dict(area=50, tol=0.0125),
    "h": dict(area=0, tol=0.0),
    "f": dict(area=0, tol=0.0),
}
LAKE_LINES_KM2 = 1500.0         # lakes drawn with the region coastlines


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    print("%-40s %9d bytes" % (os.path.relpath(path, TOP), len(data)))


def write_region_list(out, files):
    """REGIONS.md: the region numbers of every country and state file."""
    lines = ["# Region numbers of the country and state polygon files", "",
             "Made by tools/mapgen/mapgen.py from tools/mapgen/country_tables.py.", ""]
    for name, routine, names in files:
        lines += ["## %s (`%s`)" % (name, routine), ""]
        lines += ["%d. %s" % (k, n) for k, n in enumerate(names, start=1)]
        lines.append("")
    lines += ["In the European file three regions stand for a group: 15 (Serbia) also fills 34, 35,",
              "40, 43 and 45; 29 (United Kingdom) also 36 and 44; 31 (Russia) also 33, 37, 38, 39,",
              "41, 42 and 46.", ""]
    with open(os.path.join(out, "REGIONS.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def build_regions(npm, out):
    world = os.path.join(npm, "world-atlas", "countries-50m.json")
    ne = Countries(world, NE_TOLERANCE)
    files = ne.region_lines()
    # The larger lakes join the coastline file of the country that holds them; those outside
    # every country (the Caspian Sea) are coastline already.
    for level, ring in gshhg.shorelines("l", LAKE_LINES_KM2):
        if level != 2 or geo.ring_area_km2(ring) < LAKE_LINES_KM2:
            continue
        where = ne.contains(ring[0])
        if where is None:
            continue
        line = geo.simplify_ring(ring, NE_TOLERANCE)
        cont = ne.continent_of(where[0], where[1], ring[0])
        files[_coast_file(cont)].append(line + [line[0]])
    for n in sorted(files):
        data = records.border_file(files[n]) if n == 0 else records.region_file(files[n])
        write(os.path.join(out, "map%d.dat" % n), data)
    listed = []
    for name, routine, regions, count in tables.COUNTRY_FILES:
        if regions is None:
            names, polys = state_polygons(os.path.join(npm, "us-atlas", "states-10m.json"),
                                          STATE_TOLERANCE)
            assert len(names) == count, names
        else:
            assert len(regions) == count, (name, len(regions))
            names = [r[0] for r in regions]
            polys = ne.region_polygons(regions)
        listed.append((name, routine, names))
        write(os.path.join(out, name), records.polygon_file(polys))
    write_region_list(out, listed)


def _coast_file(cont):
    from natural_earth import COAST_FILE
    return COAST_FILE[cont]


def build_continents(out):
    """Simplifies more until the polygons fit the fill routine's buffers, with a margin."""
    c = CONTINENT
    shore = gshhg.shorelines(c["res"])
    tol = c["tol"]
    while True:
        polys = continents.build(shore, tol, c["land_km2"], c["lake_km2"])
        if continents.fits(polys, 3800, 23750, 475, 90):
            break
        tol *= 1.2
    print("continents: tolerance %.3f degrees" % tol)
    write(os.path.join(out, "map1.dat"), records.polygon_file(polys))


# The shoreline fill's buffers per resolution: points per polygon, points and polygons of the
# sea union, the points a polygon needs to join it; the scan line takes 200 crossings.
SHORE_BUFFERS = {"l": (8200, 50000, 300, 20), "i": (35000, 200000, 600, 50),
                 "h": (170000, 900000, 1200, 100)}
SHORE_MARGIN = 0.95


def shore_fits(res, rings):
    """Whether simplified rings (closed, reader longitudes) fit the readers' buffers."""
    if res not in SHORE_BUFFERS:
        return True  # full resolution: drawn as lines only
    per, pts, polys, join = SHORE_BUFFERS[res]
    union = [r for lv, r in rings if lv in (1, 2) and len(r) > join]
    twice = [r for r in union if max(p[1] for p in r) > 60.0 and
             any(abs(b[0] - a[0]) > 100.0 for a, b in zip(r, r[1:]))]
    count = sum(len(r) for r in union + twice)
    return (max(len(r) for _, r in rings) + 2 <= per * SHORE_MARGIN and
            count <= pts * SHORE_MARGIN and len(union) + len(twice) <= polys * SHORE_MARGIN and
            geo.max_scanline_crossings(union) <= 200 * SHORE_MARGIN)


def build_shore(res, out):
    """Simplifies more until the shoreline fits the readers' buffers, with a margin."""
    s = SHORE[res]
    rings = gshhg.shorelines(res, s["area"])
    tol = s["tol"]
    while True:
        items = []
        for level, ring in rings:
            u = geo.unwrap(ring)
            simple = geo.simplify_ring(u, tol) if tol else u
            if len(simple) < 3:
                continue
            items.append((level, geo.ring_area_km2(simple), gshhs_ring(simple)))
        reader = [(lv, [((x - 360.0 if x > 180.0 else x), y) for x, y in r])
                  for lv, _, r in items]
        if shore_fits(res, reader):
            break
        tol = tol * 1.25 if tol else 0.001
    print("gshhs_%s: %d polygons, tolerance %.4f degrees" % (res, len(items), tol))
    items.sort(key=lambda it: (it[0], -it[1]))
    chunks = [records.gshhs_polygon(ident, level, ring, area)
              for ident, (level, area, ring) in enumerate(items)]
    write(os.path.join(out, "gshhs_%s.b" % res), b"".join(chunks))


def gshhs_ring(ring):
    """Closed ring (first point repeated) with continuous longitudes; the Antarctic ring
    runs from 0 to 360."""
    r = records.continuous(ring)
    if max(p[0] for p in r) - min(p[0] for p in r) > 350.0:
        r = [(x % 360.0, y) for x, y in ring]
        n = len(r)
        for k in range(n):  # start after the wrap from 360 to 0
            if abs(r[k][0] - r[k - 1][0]) > 180.0:
                r = r[k:] + r[:k]
                break
        if r[0][0] > 180.0:
            r = r[::-1]
            r = r[-1:] + r[:-1]
    return r + [r[0]]


def build_rivers(res, out):
    chunks = []
    lines = gshhg.rivers(res)
    lines.sort(key=lambda ln: ln[0])
    for ident, (level, pts) in enumerate(lines):
        r = records.continuous(pts)
        chunks.append(records.gshhs_polygon(ident, level, r, 0.0) if len(r) > 1 else b"")
    write(os.path.join(out, "wdb_rivers_%s.b" % res), b"".join(chunks))


def package_version(npm, name):
    with open(os.path.join(npm, name, "package.json"), encoding="utf-8") as f:
        return json.load(f)["version"]


def write_sources(npm, out):
    """The versions the files were made from, beside them."""
    text = (
        "Made by tools/mapgen/mapgen.py from:\n"
        "  world-atlas %s (npm; Natural Earth 4.1.0 admin-0 countries 1:50m):\n"
        "    map0.dat, map2.dat-map15.dat, countries_*.dat\n"
        "  us-atlas %s (npm; US Census cartographic boundaries 2017, states 1:10m):\n"
        "    states_usa.dat\n"
        "  GSHHG, exported with %s:\n"
        "    map1.dat (resolution l), gshhs_l.b, gshhs_i.b, the lakes of map3.dat-map9.dat\n"
        % (package_version(npm, "world-atlas"), package_version(npm, "us-atlas"),
           gshhg.version()))
    with open(os.path.join(out, "SOURCES.txt"), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--npm", help="node_modules folder holding world-atlas and us-atlas")
    ap.add_argument("--out", default=os.path.join(TOP, "data", "map"))
    ap.add_argument("--only", choices=["regions", "continents", "shore"], action="append")
    ap.add_argument("--shore", default="l,i", help="shoreline resolutions (l,i,h,f)")
    ap.add_argument("--rivers", default="", help="river resolutions (l,i,h,f)")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    parts = a.only or ["regions", "continents", "shore"]
    if not a.only:
        if not a.npm:
            ap.error("--npm is needed for the region, border and country files")
        write_sources(a.npm, a.out)
    if "regions" in parts:
        if not a.npm:
            ap.error("--npm is needed for the region, border and country files")
        build_regions(a.npm, a.out)
    if "continents" in parts:
        build_continents(a.out)
    if "shore" in parts:
        for res in filter(None, a.shore.split(",")):
            build_shore(res, a.out)
        for res in filter(None, a.rivers.split(",")):
            build_rivers(res, a.out)


if __name__ == "__main__":
    main()
