"""Writers of the map data layouts.

Region, border and polygon files: little-endian 32-bit integers, read in records of 20.
Coordinates are thousandths of a degree with the offsets 180 (longitude) and 90 (latitude),
so that they are never negative; negative values are codes.
Shoreline files: the published GSHHS layout, big-endian 32-bit integers.
"""
import math
import struct

import geometry

RECORD = 20          # integers per record of the region, border and polygon files
DRAW, MOVE, IGNORED, END = -2000, -3000, -1000, -9000
GSHHS_VERSION = 12   # header version written into the shoreline files (>= 7: 11 integers)


def lon_code(lon):
    v = int(round((lon + 180.0) * 1000.0))
    return min(max(v, 0), 360000)


def lat_code(lat):
    v = int(round((lat + 90.0) * 1000.0))
    return min(max(v, 0), 180000)


def _pad(values):
    """Fills the last record with end codes: a reader that reads whole records finds the end
    code again, one that reads to the end of the file reads no value after it."""
    while len(values) % RECORD:
        values.append(END)
    return values


def _pack_le(values):
    return struct.pack("<%di" % len(values), *values)


def encode_points(pts):
    out = []
    prev = None
    for lon, lat in pts:
        p = (lon_code(lon), lat_code(lat))
        if p != prev:  # repeated points draw nothing
            out.append(p)
        prev = p
    return out


def region_file(lines):
    """Lines drawn with pen codes: the first point of a line is followed by the move code,
    the second by the draw code, further points need none; the end code follows the last
    point."""
    values = []
    for line in lines:
        pts = encode_points(line)
        if len(pts) < 2:
            continue
        values += [pts[0][0], pts[0][1], MOVE, pts[1][0], pts[1][1], DRAW]
        for x, y in pts[2:]:
            values += [x, y]
    values.append(END)
    return _pack_le(_pad(values))


def border_file(lines):
    """Lines of points, each line ended by a new-line code, the file by the end code."""
    values = []
    for line in lines:
        pts = encode_points(line)
        if len(pts) < 2:
            continue
        for x, y in pts:
            values += [x, y]
        values.append(DRAW)
    if values and values[-1] == DRAW:
        values.pop()
    values.append(END)
    return _pack_le(_pad(values))


def polygon_file(polygons):
    """(identifier, ring) pairs: each polygon is introduced by its identifier times 1000 and
    the separating code; the end code is introduced by the identifier 0 (no polygon follows),
    so that every code has its identifier before it and the points stay in pairs."""
    values = []
    for ident, ring in polygons:
        pts = encode_points(ring)
        if len(pts) > 1 and pts[0] == pts[-1]:
            pts.pop()
        if len(pts) < 3:
            continue
        values += [ident * 1000, DRAW]
        for x, y in pts:
            values += [x, y]
    values += [0, END]
    return _pack_le(_pad(values))


def gshhs_polygon(ident, level, ring, area_km2, version=GSHHS_VERSION):
    """One polygon in the GSHHS layout: header of 11 integers (identifier, points, flag,
    west, east, south, north, area, full area, container, ancestor) and the points in
    millionths of a degree. Longitudes are kept continuous along the ring (values above 180
    occur; the readers subtract 360)."""
    pts = [(int(round(x * 1e6)), int(round(y * 1e6))) for x, y in ring]
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    west, east = min(xs), max(xs)
    greenwich = 1 if west < 0 < east else 0
    flag = (level & 255) | ((version & 255) << 8) | (greenwich << 16)
    area = int(round(area_km2 * 10.0))  # tenths of a square kilometre
    head = struct.pack(">11i", ident, len(pts), flag, west, east, min(ys), max(ys),
                       area, area, -1, -1)
    body = struct.pack(">%di" % (2 * len(pts)), *[v for p in pts for v in p])
    return head + body


def continuous(ring):
    """Unwraps longitudes so that consecutive points never differ by more than 180 degrees,
    then moves the ring by whole turns to the published convention: west bound in [0, 360)
    unless the ring crosses the prime meridian, which keeps negative western longitudes."""
    out = geometry.unwrap(ring)
    west = min(p[0] for p in out)
    east = max(p[0] for p in out)
    shift = -360.0 * math.floor(west / 360.0)
    if west + shift > 0.0 and east + shift - 360.0 > 0.0 and east - west < 360.0:
        shift -= 360.0  # crosses the prime meridian: west part negative
    return [(x + shift, y) for x, y in out]
