#!/usr/bin/env python3
"""Reads Google Benchmark's JSON output for the benchmark scripts.

bench_result.py FILE NAME time   the smallest real time of the repetitions of BM_Polyline_NAME
bench_result.py FILE NAME bytes  its counter "bytes" (the size of the file the plot left)
"""
import json
import sys


def main():
    path, name, field = sys.argv[1:4]
    with open(path) as f:
        runs = [b for b in json.load(f)["benchmarks"]
                if b.get("run_name", b["name"]) == "BM_Polyline_" + name and b.get("run_type") != "aggregate"]
    if not runs:
        sys.exit("no benchmark BM_Polyline_" + name)
    if field == "time":
        print("%.1f" % min(b["real_time"] for b in runs))
    else:
        print("%d" % round(runs[-1]["bytes"]))


if __name__ == "__main__":
    main()
