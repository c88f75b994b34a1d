"""The continent polygon file (map1.dat) from the GSHHG shorelines.

Identifiers: 1 Antarctica, 2 Africa, 3 Asia (the Eurasian mainland and the Asian islands),
4 Australia and Oceania, 5 Europe (the European islands), 6 North America, 7 South America,
8 lakes. The fill routine draws 3 and 5 together for Europe and Eurasia.
"""
import geometry as geo

# The Antarctic coast keeps more than 500 points: the fill routine leaves the pole points
# out of the outline only for such a polygon.
ANTARCTIC_TOLERANCE = 0.05

ANTARCTICA, AFRICA, ASIA, AUSTRALIA, EUROPE, NORTH_AMERICA, SOUTH_AMERICA, LAKES = range(1, 9)


def classify(ring):
    """Continent identifier of a land polygon from the mean of its points."""
    cx, cy = geo.centroid(ring)
    n = max(p[1] for p in ring)
    if n < -60.0 or cy < -60.0:
        return ANTARCTICA
    if -170.0 < cx < -25.0:                      # the Americas and the eastern Pacific
        if cx < -120.0 and cy < 25.0:
            return AUSTRALIA                     # Hawaii and Polynesia
        return SOUTH_AMERICA if cy < 7.0 else NORTH_AMERICA
    if cx > 165.0 and 50.0 <= cy < 56.0:
        return NORTH_AMERICA                     # the western Aleutians
    if cx >= 165.0 or cx <= -170.0:
        return AUSTRALIA if cy < 30.0 else ASIA
    if (cx > 110.0 and cy < -10.0) or (cx > 130.0 and cy < 0.0) or (cx > 140.0 and cy < 25.0):
        return AUSTRALIA
    if 20.0 < cx < 110.0 and cy < -35.0:
        return AFRICA                            # the southern Indian Ocean islands
    if -32.0 <= cx <= 70.0 and cy >= 34.5:
        if cx < 30.0 or cy > 60.0 or (cx < 60.0 and cy > 45.0):
            return EUROPE if cy > 36.5 or cx < 27.0 else ASIA
        return ASIA
    if (-25.0 <= cx <= 44.0 and cy < 34.5 and not (cx > 32.0 and cy > 28.0)) or \
            (43.0 <= cx <= 64.0 and -30.0 < cy < -3.0):
        return AFRICA
    return ASIA


def antarctica_polygon(ring):
    """The Antarctic coast from the date line eastward to the date line, closed along the
    pole by its last two points (-180 and 180 at -90); the fill routine leaves those two
    out of the outline."""
    n = len(ring)
    cut = None
    for k in range(n):
        if abs(ring[(k + 1) % n][0] - ring[k][0]) > 180.0:
            cut = k
            break
    if cut is None:
        raise ValueError("the Antarctic ring does not cross the date line")
    pts = ring[cut + 1:] + ring[:cut + 1]
    if pts[0][0] > pts[-1][0]:  # run eastward
        pts = pts[::-1]
    if pts[0][0] > -180.0:
        pts.insert(0, (-180.0, pts[-1][1] if pts[-1][0] >= 180.0 else pts[0][1]))
    if pts[-1][0] < 180.0:
        pts.append((180.0, pts[0][1]))
    return pts + [(180.0, -90.0), (-180.0, -90.0)]


def build(shore, tol, min_land_km2, min_lake_km2):
    """(identifier, ring) in ascending identifiers from GSHHG rings (level, ring)."""
    polys = []
    for level, ring in shore:
        if level not in (1, 2):
            continue
        area = geo.ring_area_km2(geo.unwrap(ring))
        north = max(p[1] for p in ring)
        is_antarctica = level == 1 and north < -60.0 and \
            max(p[0] for p in ring) - min(p[0] for p in ring) > 350.0
        if is_antarctica:
            poly = antarctica_polygon(ring)
            body = geo.simplify_line(poly[:-2], min(tol, ANTARCTIC_TOLERANCE))
            polys.append((ANTARCTICA, body + poly[-2:]))
            continue
        if area < (min_land_km2 if level == 1 else min_lake_km2):
            continue
        u = geo.unwrap(ring)
        if min(p[0] for p in u) < -180.0:
            u = [(x + 360.0, y) for x, y in u]
        parts = geo.split_date_line(u) if max(p[0] for p in u) > 180.0 else [u]
        for part in parts:
            simple = geo.simplify_ring(part, tol)
            if len(simple) < 3:
                continue
            ident = LAKES if level == 2 else classify(part)
            polys.append((ident, simple))
    polys.sort(key=lambda p: (p[0], -abs(geo.ring_area(p[1]))))
    return polys


def fits(polys, max_polygon, max_points, max_polygons, max_crossings):
    """Whether the polygons fit the fill routine's buffers (with the Antarctic rule)."""
    sizes = [len(r) for _, r in polys]
    ant = max((len(r) for i, r in polys if i == ANTARCTICA), default=0)
    return (max(sizes) <= max_polygon and sum(sizes) <= max_points and
            len(polys) <= max_polygons and ant > 500 and
            geo.max_scanline_crossings([r for _, r in polys]) <= max_crossings)
