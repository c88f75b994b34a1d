#!/bin/sh
# Decoding a 4000 x 4000 RGB PNG and an LZW TIFF: the library's readers (into the image store)
# beside PIL (Image.open + load) in the same run, the best of five runs each, in seconds.
# Usage: bench/image_read_compare.sh BUILD_DIR   (a -DPLK_BENCH=ON build; Debian's python3-pil)
set -eu
build=${1:?build folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work" <<'PY'
import sys
import numpy as np
from PIL import Image
out = sys.argv[1]
y, x = np.mgrid[0:4000, 0:4000]
rng = np.random.default_rng(7)
noise = rng.integers(0, 24, (4000, 4000, 3))
rgb = np.dstack([x * 255 // 3999, y * 255 // 3999, (x + y) * 255 // 7998]) + noise
img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
img.save(out + "/big.png")
img.save(out + "/big.tif", compression="tiff_lzw")
PY
for f in big.png big.tif; do
  ours=$("$build/bench/plakor_image_read_bench" "$work/$f" 5)
  pil=$(/usr/bin/python3 - "$work/$f" <<'PY'
import sys, time
from PIL import Image
best = 1e30
for _ in range(5):
    t = time.perf_counter()
    im = Image.open(sys.argv[1])
    im.load()
    best = min(best, time.perf_counter() - t)
print("%.4f" % best)
PY
)
  printf '%-8s plakor %ss  PIL %ss  (%s bytes)\n' "$f" "$ours" "$pil" "$(stat -c %s "$work/$f")"
done
