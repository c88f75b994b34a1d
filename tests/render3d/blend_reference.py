#!/usr/bin/python3
"""The blending of a layer onto a picture evaluated with numpy and compared with the library's
result. blend.txt holds one line per pixel: the mode (1 mix every touched pixel, 0 replace
background pixels), the background byte, the layer's red, green, blue and alpha, the picture's
red, green, blue and alpha before, then the picture's four bytes and the layer's alpha after,
as the library left them. Prints "N pixels agree" or the first differences."""
import sys

import numpy as np

v = np.loadtxt(sys.argv[1], dtype=np.int64, ndmin=2)
mode, bg = v[:, 0], v[:, 1]
layer, alpha, pic = v[:, 2:5], v[:, 5], v[:, 6:10]
ours, ours_layer_alpha = v[:, 10:14], v[:, 14]

a = (alpha + 1)[:, None]
mixed = pic[:, 0:3] + np.floor_divide(a * (layer - pic[:, 0:3]), 256)
on_background = np.all(pic[:, 0:3] == bg[:, None], axis=1)
replace = (alpha == 255) | ((mode == 0) & on_background)
rgb = np.where(replace[:, None], layer, mixed)
touched = alpha > 0
want = np.where(touched[:, None], np.column_stack([rgb, alpha]), pic)

bad = np.nonzero(np.any(want != ours, axis=1) | (ours_layer_alpha != 0))[0]
if len(bad):
    for k in bad[:10]:
        print("pixel", k, "input", v[k, :10].tolist(), "want", want[k].tolist(), "got", ours[k].tolist(),
              "layer alpha", ours_layer_alpha[k])
    sys.exit(1)
print(len(v), "pixels agree")
