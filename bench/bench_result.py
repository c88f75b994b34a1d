#!/usr/bin/env python3
"""Reads Google Benchmark's JSON output for the benchmark scripts.

bench_result.py FILE NAME time   the smallest real time of the repetitions of BM_Polyline_NAME
bench_result.py FILE NAME bytes  its counter "bytes" (the size of the file the plot left)
A NAME that starts with "BM_" is the benchmark's whole name.
"""
import json
import sys


def main():
    path, name, field = sys.argv[1:4]
    full = name if name.startswith("BM_") else "BM_Polyline_" + name
    with open(path) as f:
        runs = [b for b in json.load(f)["benchmarks"]
                if b.get("run_name", b["name"]) == full and b.get("run_type") != "aggregate"]
    if not runs:
        sys.exit("no benchmark " + full)
    if field == "time":
        print("%.1f" % min(b["real_time"] for b in runs))
    else:
        print("%d" % round(runs[-1]["bytes"]))


if __name__ == "__main__":
    main()
