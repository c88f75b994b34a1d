#!/usr/bin/python3
"""The inverse-distance gridding of scattered points, evaluated separately in numpy for the
gridding test: every point against every node at once, the window as the node indices whose
number lies above f - cells and not above f + cells, exact hits fixing their node.

Input (argument 1): a text file with the line "nx ny cells_x cells_y p xa xe ya ye zval" and then
one line "x y z" per point. Output (standard output): one line "i j count weight z" per node,
in the matrix order (Y index fastest)."""
import sys

import numpy as np


def main():
    with open(sys.argv[1]) as fh:
        head = fh.readline().split()
        pts = np.loadtxt(fh, ndmin=2)
    nx, ny, cx, cy = (int(v) for v in head[:4])
    p, xa, xe, ya, ye, zval = (float(v) for v in head[4:])
    dx, dy = (xe - xa) / (nx - 1), (ye - ya) / (ny - 1)
    gx = xa + np.arange(nx) * dx
    gy = ya + np.arange(ny) * dy
    count = np.zeros((nx, ny), dtype=np.int64)
    wsum = np.zeros((nx, ny))
    zsum = np.zeros((nx, ny))
    exact = np.full((nx, ny), np.nan)
    idx_x = np.arange(1, nx + 1)[None, :]
    idx_y = np.arange(1, ny + 1)[None, :]
    x, y, z = pts[:, 0:1], pts[:, 1:2], pts[:, 2:3]
    fx = (x - xa) / dx + 1
    fy = (y - ya) / dy + 1
    in_x = (idx_x > fx - cx) & (idx_x <= fx + cx)          # points x nodes
    in_y = (idx_y > fy - cy) & (idx_y <= fy + cy)
    ex = x - gx[None, :]
    ey = y - gy[None, :]
    for k in range(len(pts)):  # the points in order: an exact hit ends the sums of its node
        win = in_x[k][:, None] & in_y[k][None, :]
        hit = win & (ex[k][:, None] == 0) & (ey[k][None, :] == 0)
        exact[hit] = z[k, 0]
        add = win & ~hit & np.isnan(exact)
        d = np.sqrt(ex[k][:, None] ** 2 + ey[k][None, :] ** 2)
        w = np.where(add, 1.0 / np.where(add, d, 1.0) ** p, 0.0)
        count += add
        wsum += w
        zsum += w * z[k, 0]
    out = []
    for i in range(nx):
        for j in range(ny):
            if not np.isnan(exact[i, j]):
                zz, c = exact[i, j], -1
            elif count[i, j] > 0:
                zz, c = zsum[i, j] / wsum[i, j], count[i, j]
            else:
                zz, c = zval, 0
            out.append("%d %d %d %.17g %.17g" % (i, j, c, wsum[i, j], zz))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
