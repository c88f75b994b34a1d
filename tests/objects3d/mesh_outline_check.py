#!/usr/bin/python3
"""Whether points of the page lie on the lines of an SVG file and on the drawn pixels of a PNG file.

Usage: /usr/bin/python3 mesh_outline_check.py POINTS SVG SVG_SCALE PNG PNG_SCALE TOLERANCE
POINTS holds one point a line, "x y" in plot units (origin upper left, y downward). The SVG file
is read with xml.etree: every line and polyline is a chain of segments in SVG units, which are
plot units times SVG_SCALE. A point is on the SVG's lines when a segment passes within TOLERANCE
plot units of it. The PNG file is decoded by PIL (Debian python3-pil); a point is on its lines
when a pixel within TOLERANCE plot units, or where a pixel is larger the pixel the point falls
in (rounded as the devices round) or one of its eight neighbours, is darker than mid grey
(PNG_SCALE pixels per plot unit).
Prints "points N svg M png K": the points and how many of them each file misses, then the
first missed points of each.
"""
import sys
import xml.etree.ElementTree as ET

from PIL import Image


def svg_segments(path, scale):
    segments = []
    for element in ET.parse(path).iter():
        tag = element.tag.rsplit('}', 1)[-1]
        if tag == 'line':
            pts = [(float(element.get(a)), float(element.get(b))) for a, b in (('x1', 'y1'), ('x2', 'y2'))]
        elif tag == 'polyline':
            v = [float(t) for t in element.get('points').replace(',', ' ').split()]
            pts = list(zip(v[0::2], v[1::2]))
        else:
            continue
        pts = [(x / scale, y / scale) for x, y in pts]
        segments += list(zip(pts, pts[1:]))
    return segments


def distance(p, a, b):
    (x, y), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    n = dx * dx + dy * dy
    t = 0 if n == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / n))
    return ((x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2) ** 0.5


def main():
    points_file, svg, svg_scale, png, png_scale, tol = sys.argv[1:7]
    svg_scale, png_scale, tol = float(svg_scale), float(png_scale), float(tol)
    points = [tuple(float(v) for v in line.split()) for line in open(points_file) if line.strip()]
    segments = svg_segments(svg, svg_scale)
    # Segments by the cells of a coarse grid, so each point looks at its neighbourhood only.
    cell = 20.0
    grid = {}
    for s in segments:
        (ax, ay), (bx, by) = s
        for i in range(int(min(ax, bx) // cell) - 1, int(max(ax, bx) // cell) + 2):
            for j in range(int(min(ay, by) // cell) - 1, int(max(ay, by) // cell) + 2):
                grid.setdefault((i, j), []).append(s)
    image = Image.open(png).convert('L')
    width, height = image.size
    pixels = image.load()
    reach = max(1, int(tol * png_scale + 0.5))
    svg_missed, png_missed = [], []
    for p in points:
        near = grid.get((int(p[0] // cell), int(p[1] // cell)), [])
        if not any(distance(p, a, b) <= tol for a, b in near):
            svg_missed.append(p)
        cx, cy = int(p[0] * png_scale + 0.5), int(p[1] * png_scale + 0.5)  # the device's rounding
        if not any(0 <= cx + i < width and 0 <= cy + j < height and pixels[cx + i, cy + j] < 128
                   for i in range(-reach, reach + 1) for j in range(-reach, reach + 1)):
            png_missed.append(p)
    print('points %d svg %d png %d' % (len(points), len(svg_missed), len(png_missed)))
    for name, missed in (('svg', svg_missed), ('png', png_missed)):
        for x, y in missed[:10]:
            print('%s misses %.1f %.1f' % (name, x, y))


if __name__ == '__main__':
    main()
