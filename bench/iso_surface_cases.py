#!/usr/bin/python3
"""Where isopts and scikit-image's marching cubes give different triangle counts on the gyroid of
bench/peer_rows.cpp (N^3 points, level 0.3071): the case index of every cube under the library's
rule (bit k set when the level is above corner k, indexes above 127 folded), its class and
triangle count from lib/objects3d/iso_surfaces_table.cpp, and scikit-image (Lewiner) on each cube
of an ambiguous class (3, 6, 7, 10, 12, 13) alone. Prints the cubes whose counts differ, with the
saddle of the bilinear field on the face that holds two diagonal corners of a class-3 cube.
Run with Debian's interpreter (python3-skimage): /usr/bin/python3 bench/iso_surface_cases.py [N]
"""
import os
import re
import sys

import numpy as np
from skimage.measure import marching_cubes

CORNERS = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
FACES = [(0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7), (0, 1, 2, 3), (4, 5, 6, 7)]
TRIANGLES = np.array([0, 1, 2, 2, 2, 3, 3, 3, 2, 4, 4, 4, 4, 4, 4])


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 128
    level = 0.3071
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib", "objects3d", "iso_surfaces_table.cpp")
    classes = np.zeros(128, int)
    for row, index in re.findall(r"\{(\d+(?:, \d+){12})\},\s*// (\d+)", open(table).read()):
        classes[int(index)] = int(row.split(",")[0])
    x = np.array([-1 + 2.0 * i / (n - 1) for i in range(n)])
    a, b, c = np.meshgrid(x, x, x, indexing="ij")
    w = np.sin(6 * a) * np.cos(6 * b) + np.sin(6 * b) * np.cos(6 * c) + np.sin(6 * c) * np.cos(6 * a)
    index = np.zeros((n - 1,) * 3, int)
    for k, (di, dj, dk) in enumerate(CORNERS):
        index |= (level > w[di:n - 1 + di, dj:n - 1 + dj, dk:n - 1 + dk]).astype(int) << k
    cls = classes[np.where(index > 127, 255 - index, index)]
    count = TRIANGLES[cls]
    print("library: %d triangles; scikit-image (Lewiner): %d" % (count.sum(), len(marching_cubes(w, level, method="lewiner")[1])))
    total = 0
    for i, j, k in zip(*np.nonzero(np.isin(cls, [3, 6, 7, 10, 12, 13]))):
        theirs = len(marching_cubes(w[i:i + 2, j:j + 2, k:k + 2], level, method="lewiner")[1])
        if theirs == count[i, j, k]:
            continue
        total += theirs - count[i, j, k]
        below = [m for m in range(8) if index[i, j, k] >> m & 1]
        if len(below) > 4:
            below = [m for m in range(8) if not index[i, j, k] >> m & 1]
        v = [w[i + di, j + dj, k + dk] for di, dj, dk in CORNERS]
        saddle = ""
        for f in FACES:
            if len(below) == 2 and below[0] in f and below[1] in f:
                f0, f1, f2, f3 = (v[m] for m in f)
                saddle = ", face %s saddle %.5f" % (f, (f0 * f2 - f1 * f3) / (f0 + f2 - f1 - f3))
        print("cube %s: index %d, class %d, corners %s on their own side; library %d, scikit-image %d%s"
              % ((int(i), int(j), int(k)), index[i, j, k], cls[i, j, k], below, count[i, j, k], theirs, saddle))
    print("difference: %d triangles" % total)


if __name__ == "__main__":
    main()
