#!/usr/bin/python3
"""The nearest triangle at every pixel centre of a scene, found by brute force from the plane
equations of all triangles, compared with the drawn picture.

scene.txt: W H N, then N lines x0 y0 z0 x1 y1 z1 x2 y2 z2 (pixel positions, depths).
drawn.txt: H lines of W numbers, the triangle drawn at each pixel (-1 none).
Prints the number of pixels compared and the number that differ; pixels whose centre lies
within 0.01 pixel of an edge, or where the two nearest depths differ by less than 1e-5, are not
compared."""
import sys

import numpy as np


def main():
    with open(sys.argv[1]) as f:
        w, h, n = (int(v) for v in f.readline().split())
        tris = np.array([[float(v) for v in f.readline().split()] for _ in range(n)]).reshape(n, 3, 3)
    drawn = np.loadtxt(sys.argv[2], dtype=np.int64).reshape(h, w)
    cy, cx = np.mgrid[0:h, 0:w].astype(np.float64)
    best = np.full((h, w), np.inf)
    second = np.full((h, w), np.inf)
    winner = np.full((h, w), -1, dtype=np.int64)
    near_edge = np.zeros((h, w), dtype=bool)
    for i, t in enumerate(tris):
        x, y, z = t[:, 0], t[:, 1], t[:, 2]
        area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])
        if area == 0:
            continue
        # Barycentric weights of every centre; inside when all have the sign of the area.
        l1 = ((cx - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (cy - y[0])) / area
        l2 = ((x[1] - x[0]) * (cy - y[0]) - (cx - x[0]) * (y[1] - y[0])) / area
        l0 = 1 - l1 - l2
        inside = (l0 > 0) & (l1 > 0) & (l2 > 0)
        # Distance of each centre to the three edge lines.
        for a, b in ((0, 1), (1, 2), (2, 0)):
            ex, ey = x[b] - x[a], y[b] - y[a]
            length = np.hypot(ex, ey)
            d = np.abs((cx - x[a]) * ey - (cy - y[a]) * ex) / length
            s = ((cx - x[a]) * ex + (cy - y[a]) * ey) / length ** 2
            near_edge |= (d < 0.01) & (s > -0.01) & (s < 1.01)
        depth = l0 * z[0] + l1 * z[1] + l2 * z[2]
        depth = np.where(inside, depth, np.inf)
        nearer = depth < best
        second = np.where(nearer, best, np.minimum(second, depth))
        best = np.where(nearer, depth, best)
        winner = np.where(nearer, i, winner)
    with np.errstate(invalid="ignore"):
        tie = (second - best) < 1e-5
    compare = ~near_edge & ~(tie & np.isfinite(second))
    differ = compare & (winner != drawn)
    print("compared", int(compare.sum()), "differ", int(differ.sum()))
    ys, xs = np.nonzero(differ)
    for y, x in list(zip(ys, xs))[:10]:
        print("pixel", x, y, "reference", winner[y, x], "drawn", drawn[y, x])


if __name__ == "__main__":
    main()
