"""Reading TopoJSON topologies (world-atlas, us-atlas): arcs and the rings of each feature."""
import json


class Topology:
    """The decoded arcs of one TopoJSON file and its named geometry collections."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        sx, sy = data["transform"]["scale"]
        tx, ty = data["transform"]["translate"]
        self.arcs = []
        for arc in data["arcs"]:
            x = y = 0
            pts = []
            for dx, dy in arc:  # quantized, delta-encoded
                x += dx
                y += dy
                pts.append((x * sx + tx, y * sy + ty))
            self.arcs.append(pts)
        self.objects = data["objects"]

    def arc_points(self, index):
        """The points of an arc reference (negative references run backwards)."""
        return self.arcs[index] if index >= 0 else self.arcs[~index][::-1]

    def features(self, name):
        """(id, name, polygons) per geometry; a polygon is a list of rings, a ring a list of
        arc references, the outer ring first."""
        out = []
        for g in self.objects[name]["geometries"]:
            if g["type"] == "Polygon":
                polys = [g["arcs"]]
            elif g["type"] == "MultiPolygon":
                polys = g["arcs"]
            else:
                polys = []
            out.append((g.get("id"), g.get("properties", {}).get("name"), polys))
        return out


def ring_points(topo, refs, arc_points=None):
    """Joins the arcs of one ring; arc_points may give replaced (simplified) arcs by index."""
    pts = []
    for ref in refs:
        if arc_points is None:
            a = topo.arc_points(ref)
        else:
            a = arc_points[ref] if ref >= 0 else arc_points[~ref][::-1]
        pts.extend(a if not pts else a[1:])
    if len(pts) > 1 and pts[0] == pts[-1]:
        pts.pop()  # the polygon readers close a ring themselves
    return pts
