#!/usr/bin/python3
"""The lit colour of each line of lit.txt evaluated from the lighting formulas with numpy and
compared with the colour the library gave: eye, scene ambient, eight lights (on, position,
ambient/diffuse/specular per channel, constant/linear/quadratic attenuation), the front material
(ambient/diffuse/specular per channel, exponent), point, unit normal, the library's colour.
Prints "N points agree" or the first differences."""
import sys

import numpy as np


def lit(v):
    eye, amb = v[0:3], v[3:6]
    k = 6
    lights = []
    for _ in range(8):
        on, p = v[k], v[k + 1:k + 4]
        chan = v[k + 4:k + 13].reshape(3, 3)  # per channel: ambient, diffuse, specular
        att = v[k + 13:k + 16]
        lights.append((on, p, chan, att))
        k += 16
    mat = v[k:k + 9].reshape(3, 3)
    expo = v[k + 9]
    p, n, ours = v[k + 10:k + 13], v[k + 13:k + 16], v[k + 16:k + 19]
    view = (eye - p) / np.linalg.norm(eye - p)
    out = amb * mat[:, 0]
    for on, lp, chan, att in lights:
        if on != 1:
            continue
        d = np.linalg.norm(lp - p)
        ldir = (lp - p) / d
        nl = ldir @ n
        a = att[0] + att[1] * d + att[2] * d * d
        rv = (2 * nl * n - ldir) @ view
        ks = mat[:, 2] * chan[:, 2]
        spec = np.where((ks > 1e-35) & (nl > 1e-7) & (rv > 0), (1.0 if expo == 0 else max(rv, 0) ** expo) * ks, 0.0)
        term = spec + mat[:, 0] * chan[:, 0]
        if not nl < 0:
            term = term + nl * mat[:, 1] * chan[:, 1]
        out = out + term / a
    return np.minimum(out, 1.0), ours


def main():
    bad = []
    rows = np.loadtxt(sys.argv[1], ndmin=2)
    for i, v in enumerate(rows):
        ref, ours = lit(v)
        if not np.allclose(ref, ours, rtol=1e-9, atol=1e-12):
            bad.append((i, ref, ours))
    if bad:
        for i, ref, ours in bad[:10]:
            print("line", i + 1, "reference", ref, "library", ours)
        sys.exit(1)
    print(len(rows), "points agree")


if __name__ == "__main__":
    main()
