#!/usr/bin/env python3
"""Compares two renderings of one plot (binary PPM files of equal size, e.g. from
`gs -sDEVICE=ppmraw -r300`): counts the differing pixels and, for each, the distance in pixels
to the nearest pixel of another colour in the first picture (a band boundary), and whether its
new colour occurs within that distance in the first picture. Differences that all lie within a
line width of a boundary and take a neighbouring colour are seams, not changed areas.
Usage: picture_diff.py BEFORE.ppm AFTER.ppm [RADIUS]"""
import sys


def read_ppm(name):
    data = open(name, "rb").read()
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":
            while data[i:i + 1] != b"\n":
                i += 1
            continue
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(name + ": not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[i + 1:]


def main():
    w, h, a = read_ppm(sys.argv[1])
    w2, h2, b = read_ppm(sys.argv[2])
    if (w, h) != (w2, h2):
        sys.exit("the pictures differ in size")
    radius = int(sys.argv[3]) if len(sys.argv) > 3 else 4

    def px(img, x, y):
        k = 3 * (y * w + x)
        return img[k:k + 3]

    differ, far, foreign, by_distance = 0, 0, 0, {}
    for y in range(h):
        row = slice(3 * y * w, 3 * (y + 1) * w)
        if a[row] == b[row]:
            continue
        for x in range(w):
            old, new = px(a, x, y), px(b, x, y)
            if old == new:
                continue
            differ += 1
            distance = None
            for r in range(1, radius + 1):
                ring = [(xx, yy) for yy in range(max(0, y - r), min(h, y + r + 1))
                        for xx in range(max(0, x - r), min(w, x + r + 1))]
                if any(px(a, xx, yy) != old for xx, yy in ring):
                    distance = r
                    break
            if distance is None:
                far += 1
            else:
                by_distance[distance] = by_distance.get(distance, 0) + 1
            near = [(xx, yy) for yy in range(max(0, y - radius), min(h, y + radius + 1))
                    for xx in range(max(0, x - radius), min(w, x + radius + 1))]
            if not any(px(a, xx, yy) == new for xx, yy in near):
                foreign += 1
    print("pixels %d, differing %d (%.3f%%)" % (w * h, differ, 100.0 * differ / (w * h)))
    print("by distance to a boundary: " + ", ".join("%d px: %d" % kv for kv in sorted(by_distance.items())))
    print("farther than %d px from a boundary: %d; new colour not within %d px: %d" % (radius, far, radius, foreign))


if __name__ == "__main__":
    main()
