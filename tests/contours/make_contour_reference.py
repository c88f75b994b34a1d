#!/usr/bin/python3
"""Reference contour lines from an independent tracer: contourpy's serial generator with every
grid cell split at its centre into four triangles (quad_as_tri), and any cell with a corner that
is not finite left out (corner_mask off).

Run with Debian's interpreter (python3-contourpy):  /usr/bin/python3 make_contour_reference.py
It writes reference/grid_lines.txt. Field values are rounded to single precision first, so that
both precision builds of the library read the same grids; the points are written with 17
significant digits.

Also written: reference/grid_bands.txt, the areas of the filled bands between consecutive levels
(contourpy's filled contours of the same split), for fields where no cell spans more than two
bands, so that the cell method of the shaded contours is exact there.
"""
import os
import sys

import numpy as np
import contourpy

HERE = os.path.dirname(os.path.abspath(__file__))
f32 = np.float32


def fields():
    rng = np.random.default_rng(20240527)
    out = []

    # Smooth, on a non-uniform rectangular grid.
    x = np.linspace(-2.0, 3.0, 37).astype(f32)
    y = (-1.0 + 2.0 * (np.arange(29) / 28.0) ** 1.3).astype(f32)
    X, Y = np.meshgrid(x.astype(float), y.astype(float))
    z = np.sin(1.3 * X) * np.cos(0.9 * Y) + 0.3 * X * Y
    out.append(("smooth", "rect", x, y, z, np.linspace(-1.1, 1.6, 9) + 0.0123))

    # Many saddles: a product of sines.
    x = np.linspace(0.05, 3.1, 31).astype(f32)
    y = np.linspace(-0.07, 2.9, 27).astype(f32)
    X, Y = np.meshgrid(x.astype(float), y.astype(float))
    z = np.sin(4.0 * X) * np.sin(5.0 * Y) + 0.05 * X
    out.append(("saddles", "rect", x, y, z, np.array([-0.5, -0.0231, 0.0173, 0.31, 0.77])))

    # Noise: a saddle in almost every cell.
    x = np.arange(25, dtype=f32) * f32(0.5)
    y = np.arange(23, dtype=f32) * f32(0.25) - f32(1.0)
    z = rng.random((23, 25))
    out.append(("noise", "rect", x, y, z, np.array([0.2987, 0.5013, 0.7031])))

    # Holes: the smooth field with values that are not finite.
    x = np.linspace(0.0, 4.0, 21).astype(f32)
    y = np.linspace(0.0, 3.0, 17).astype(f32)
    X, Y = np.meshgrid(x.astype(float), y.astype(float))
    z = np.cos(1.7 * X) + np.sin(2.1 * Y)
    z[5, 7] = np.nan
    z[6, 7] = np.nan
    z[10, 3] = np.inf
    z[0, 12] = np.nan      # on the lower border
    z[16, 20] = -np.inf    # a corner of the grid
    z[9, 14:17] = np.nan
    out.append(("holes", "rect", x, y, z, np.array([-1.2, -0.4013, 0.0119, 0.6071, 1.3])))

    # Curvilinear: a sheared, bent grid.
    u = np.linspace(0.0, 2.0, 19)
    v = np.linspace(0.0, 1.5, 15)
    U, V = np.meshgrid(u, v)
    X = (U + 0.3 * np.sin(2.0 * V)).astype(f32)
    Y = (V + 0.2 * U * U).astype(f32)
    z = np.sin(2.2 * X.astype(float)) * np.cos(1.9 * Y.astype(float)) + 0.2 * Y.astype(float)
    out.append(("bent", "curv", X, Y, z, np.array([-0.6037, -0.2011, 0.1987, 0.6013])))
    return out


def fmt(v):
    return repr(float(v))


def flat(a):
    """Our matrix layout: element (i, j) (i along x) at i * m + j; contourpy's is z[j, i]."""
    return np.asarray(a).T.reshape(-1)


def write_grid(f, name, kind, x, y, z):
    z = z.astype(f32)
    ny, nx = z.shape
    f.write(f"field {name} {kind} {nx} {ny}\n")
    f.write("x " + " ".join(fmt(v) for v in (x if kind == "rect" else flat(x))) + "\n")
    f.write("y " + " ".join(fmt(v) for v in (y if kind == "rect" else flat(y))) + "\n")
    f.write("z " + " ".join(fmt(v) for v in flat(z)) + "\n")
    return z


def generator(x, y, z):
    return contourpy.contour_generator(x.astype(float), y.astype(float), z.astype(float),
                                       name="serial", corner_mask=False, quad_as_tri=True,
                                       line_type="Separate", fill_type="OuterCode", chunk_size=0)


def polygon_area(points, codes):
    """Signed area of the closed rings of one OuterCode polygon (holes count negative)."""
    total = 0.0
    start = 0
    for k in range(1, len(codes) + 1):
        if k == len(codes) or codes[k] == 1:
            ring = points[start:k]
            xs, ys = ring[:, 0], ring[:, 1]
            total += 0.5 * float(np.sum(xs * np.roll(ys, -1) - np.roll(xs, -1) * ys))
            start = k
    return total


def max_bands_per_cell(z, levels):
    b = np.searchsorted(np.sort(levels), z, side="left")  # levels strictly below z
    cells = np.stack([b[:-1, :-1], b[:-1, 1:], b[1:, :-1], b[1:, 1:]])
    return int((cells.max(axis=0) - cells.min(axis=0)).max()) + 1


def main():
    os.makedirs(os.path.join(HERE, "reference"), exist_ok=True)
    with open(os.path.join(HERE, "reference", "grid_lines.txt"), "w") as f:
        f.write("# contour lines of contourpy " + contourpy.__version__ +
                " (serial, quad_as_tri, corner_mask off); written by make_contour_reference.py\n")
        for name, kind, x, y, z, levels in fields():
            z = write_grid(f, name, kind, x, y, z)
            cg = generator(x, y, z)
            f.write(f"levels {len(levels)} " + " ".join(fmt(v) for v in levels) + "\n")
            for lev in levels:
                lines = cg.lines(float(lev))
                f.write(f"level {fmt(lev)} {len(lines)}\n")
                for line in lines:
                    f.write(f"line {len(line)} " + " ".join(fmt(v) for v in line.reshape(-1)) + "\n")
            f.write("end\n")

    with open(os.path.join(HERE, "reference", "grid_bands.txt"), "w") as f:
        f.write("# band areas of contourpy " + contourpy.__version__ +
                " filled contours (serial, quad_as_tri); written by make_contour_reference.py\n")
        bands = [
            ("smooth", np.array([-0.7013, 0.1031, 0.9017])),
            ("bent", np.array([-0.3019, 0.4027])),
        ]
        table = {name: (kind, x, y, z) for name, kind, x, y, z, _ in fields()}
        for name, levels in bands:
            kind, x, y, z = table[name]
            z = write_grid(f, name, kind, x, y, z)
            if max_bands_per_cell(z.astype(float), levels) > 2:
                sys.exit(f"{name}: a cell spans more than two bands")
            cg = generator(x, y, z)
            lo = float(np.min(z)) - 1.0
            hi = float(np.max(z)) + 1.0
            edges = [lo] + [float(v) for v in levels] + [hi]
            f.write(f"levels {len(levels)} " + " ".join(fmt(v) for v in levels) + "\n")
            for k in range(len(edges) - 1):
                polys, codes = cg.filled(edges[k], edges[k + 1])
                area = sum(polygon_area(p, c) for p, c in zip(polys, codes))
                f.write(f"band {k} {fmt(area)}\n")
            f.write("end\n")


if __name__ == "__main__":
    main()
