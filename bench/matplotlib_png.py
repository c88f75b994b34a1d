"""The benchmark polyline drawn with matplotlib's Agg backend into a PNG of 853 x 603 pixels, path
simplification off: the same 10^6 points on a page of the same coordinates. Prints the seconds of
the whole figure (made, drawn and saved), the best of the given number of runs (default 5).

Run with Debian's interpreter: /usr/bin/python3 bench/matplotlib_png.py OUT.png [RUNS]
"""
import math
import sys
import time

import matplotlib

matplotlib.use("Agg")
matplotlib.rcParams["path.simplify"] = False
import matplotlib.pyplot as plt  # noqa: E402


def polyline(n):
    """The points of bench/polyline.h."""
    xs, ys = [], []
    for i in range(n):
        t = i / n
        xs.append(100 + 2769 * abs(math.fmod(40 * t, 2.0) - 1))
        ys.append(1050 + 900 * math.sin(2 * 3.141592653589793 * 97 * t))
    return xs, ys


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "matplotlib_polyline.png"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    xs, ys = polyline(1000000)
    best = 1e30
    for _ in range(runs):
        t0 = time.perf_counter()
        fig = plt.figure(figsize=(8.53, 6.03), dpi=100)
        ax = fig.add_axes([0, 0, 1, 1])
        ax.set_axis_off()
        ax.set_xlim(0, 2969)
        ax.set_ylim(2099, 0)
        ax.plot(xs, ys, linewidth=1, color="black")
        fig.savefig(out, dpi=100)
        plt.close(fig)
        best = min(best, time.perf_counter() - t0)
    print("%.6f" % best)


if __name__ == "__main__":
    main()
