"""Region coastline and border files and the country and state polygon files, from the
Natural Earth countries (world-atlas) and the US Census states (us-atlas).

Both come as topologies: every border between two countries is one arc used by both, a
coastline arc is used by one country only. Arcs are simplified one by one with their end
points kept, so that coastlines, borders and country polygons stay joined.
"""
import geometry as geo
import country_tables as tables
from topo import Topology, ring_points

# Coastline and border file numbers per continent.
COAST_FILE = {"ASIA": 3, "AUST": 4, "EURO": 5, "NORT": 6, "SOUT": 7, "AFRI": 8, "ANTA": 9}
BORDER_FILES = {"ASIA": (2, 15), "AUST": (10,), "EURO": (11,), "NORT": (12,), "AFRI": (13,),
                "SOUT": (14,)}
LIST_CONTINENT = {"shdafr": "AFRI", "shdasi": "ASIA", "shdaus": "AUST", "shdeur": "EURO",
                  "shdnor": "NORT", "shdsou": "SOUT"}
# Features in none of the country lists.
UNLISTED = {"Antarctica": "ANTA", "Br. Indian Ocean Ter.": "ASIA",
            "Fr. S. Antarctic Lands": "AFRI"}
DATE_LINE = 179.9999
POLE = -89.99


def simplified_arcs(arcs, tol):
    """Each arc simplified alone; a small arc keeps a tolerance of a tenth of its extent."""
    out = []
    for a in arcs:
        x0, x1, y0, y1 = geo.bbox(a)
        t = min(tol, 0.1 * max(x1 - x0, y1 - y0))
        if len(a) > 3 and a[0] == a[-1]:
            r = geo.simplify_ring(a[:-1], t)
            out.append(r + [r[0]])
        else:
            out.append(geo.simplify_line(a, t))
    return out


def _selected(selector, centre):
    if selector is None:
        return True
    if selector == "not-kaliningrad":
        return not geo.in_box(centre, tables.KALININGRAD)
    return geo.in_box(centre, selector)


def _point_continent(name, p):
    """Continent of a point of the two countries that lie in two continents."""
    lon, lat = p
    if name == "Russia":
        return "EURO" if lon < 60.0 else "ASIA"
    if name == "Turkey":
        return "EURO" if lon < 29.1 and lat > 40.2 else "ASIA"
    return None


class Countries:
    def __init__(self, world_json, tol):
        self.topo = Topology(world_json)
        self.tol = tol
        self.arcs = simplified_arcs(self.topo.arcs, tol)
        self.features = self.topo.features("countries")
        self.by_name = {}
        for i, (_, name, _) in enumerate(self.features):
            self.by_name.setdefault(name, []).append(i)
        # Parts: (feature index, part index) -> outer ring of the original arcs' centre.
        self.centre = {}
        for fi, (_, _, polys) in enumerate(self.features):
            for pi, rings in enumerate(polys):
                self.centre[(fi, pi)] = geo.centroid(ring_points(self.topo, rings[0]))
        self.part_continents = self._part_continents()
        self._part_cache = {}

    def _part_continents(self):
        """The continents of the country lists that hold each part."""
        out = {}
        for _, routine, regions, _ in tables.COUNTRY_FILES:
            if regions is None:
                continue
            cont = LIST_CONTINENT[routine]
            for _, entries in regions:
                for fname, selector in entries:
                    if fname not in self.by_name:
                        raise KeyError("no feature named %r" % fname)
                    for fi in self.by_name[fname]:
                        for pi in range(len(self.features[fi][2])):
                            if _selected(selector, self.centre[(fi, pi)]):
                                out.setdefault((fi, pi), set()).add(cont)
        return out

    def continent_of(self, fi, pi, p):
        name = self.features[fi][1]
        c = _point_continent(name, p)
        if c:
            return c
        key = (fi, pi)
        if key not in self._part_cache:
            self._part_cache[key] = self._part_continent(fi, pi, name)
        return self._part_cache[key]

    def _part_continent(self, fi, pi, name):
        conts = self.part_continents.get((fi, pi))
        if conts and len(conts) == 1:
            return next(iter(conts))
        if name in UNLISTED:
            return UNLISTED[name]
        # parts of a listed country that no list holds (far islands): where the country is
        for (fj, pj), cs in self.part_continents.items():
            if fj == fi and len(cs) == 1:
                return next(iter(cs))
        raise KeyError("no continent for a part of %s" % name)

    def _arc_users(self):
        users = {}
        for fi, (_, _, polys) in enumerate(self.features):
            for pi, rings in enumerate(polys):
                for ring in rings:
                    for ref in ring:
                        users.setdefault(ref if ref >= 0 else ~ref, []).append((fi, pi))
        return users

    @staticmethod
    def _split_date_line(pts):
        """Cuts a line where it runs along the date line or the pole (the edges of a polygon
        cut there) or jumps across the date line."""
        out, cur = [], [pts[0]]
        for a, b in zip(pts, pts[1:]):
            if (abs(a[0]) >= DATE_LINE and abs(b[0]) >= DATE_LINE) or \
                    abs(b[0] - a[0]) > 180.0 or (a[1] <= POLE and b[1] <= POLE):
                if len(cur) > 1:
                    out.append(cur)
                cur = [b]
            else:
                cur.append(b)
        if len(cur) > 1:
            out.append(cur)
        return out

    def _runs(self, fi, pi, pts):
        """(continent, line) runs of an arc as seen from one part."""
        runs = []
        cur_c, cur = None, []
        for p in pts:
            c = self.continent_of(fi, pi, p)
            if c != cur_c and cur:
                cur.append(p)
                runs.append((cur_c, cur))
                cur = [p]
            elif not cur:
                cur = [p]
            else:
                cur.append(p)
            cur_c = c
        if len(cur) > 1:
            runs.append((cur_c, cur))
        return runs

    def region_lines(self):
        """{file number: [line, ...]} for the coastline files 3-9 and the border files 0, 2,
        10-15."""
        files = {n: [] for n in [0, 2] + list(range(3, 16))}
        for ai, users in sorted(self._arc_users().items()):
            pts = self.arcs[ai]
            if len(users) == 1:
                fi, pi = users[0]
                for part in self._split_date_line(pts):
                    for c, line in self._runs(fi, pi, part):
                        files[COAST_FILE[c]].append(line)
            else:
                parts = self._split_date_line(pts)
                files[0].extend(parts)
                seen = set()
                for (fi, pi), part in ((u, p) for u in users for p in parts):
                    for c, line in self._runs(fi, pi, part):
                        if c == "ANTA":
                            continue
                        key = (c, line[0], line[-1], len(line))
                        if key in seen:
                            continue
                        seen.add(key)
                        for n in BORDER_FILES[c]:
                            files[n].append(line)
        return files

    def contains(self, p):
        """The (feature, part) whose outer ring holds the point, or None."""
        for fi, (_, _, polys) in enumerate(self.features):
            for pi, rings in enumerate(polys):
                ring = ring_points(self.topo, rings[0], self.arcs)
                if len(ring) >= 3 and geo.point_in_ring(p, ring):
                    return fi, pi
        return None

    def region_polygons(self, regions):
        """(region number, ring) for a country list, the largest polygons first so that an
        enclave is filled after the country around it."""
        out = []
        for num, (_, entries) in enumerate(regions, start=1):
            for fname, selector in entries:
                for fi in self.by_name[fname]:
                    for pi, rings in enumerate(self.features[fi][2]):
                        if not _selected(selector, self.centre[(fi, pi)]):
                            continue
                        ring = ring_points(self.topo, rings[0], self.arcs)
                        for part in geo.date_line_parts(ring):
                            if len(part) >= 3 and geo.ring_area(part) != 0.0:
                                out.append((num, part))
        out.sort(key=lambda r: -abs(geo.ring_area(r[1])))
        return out


US_TERRITORIES = {"American Samoa", "Commonwealth of the Northern Mariana Islands", "Guam",
                  "Puerto Rico", "United States Virgin Islands"}


def state_polygons(states_json, tol):
    """(state number, ring) for the 50 states and the District of Columbia, numbered in the
    alphabetical order of their names."""
    topo = Topology(states_json)
    arcs = simplified_arcs(topo.arcs, tol)
    feats = [f for f in topo.features("states") if f[1] not in US_TERRITORIES]
    feats.sort(key=lambda f: f[1])
    out = []
    for num, (_, _, polys) in enumerate(feats, start=1):
        for rings in polys:
            ring = ring_points(topo, rings[0], arcs)
            for part in geo.date_line_parts(ring):
                if len(part) >= 3 and geo.ring_area(part) != 0.0:
                    out.append((num, part))
    out.sort(key=lambda r: -abs(geo.ring_area(r[1])))
    return [f[1] for f in feats], out
