#!/usr/bin/env bash
# sortr1, sortr2 and histog on the adversarial order of the halving gaps (the larger half of the
# keys at the even places: x[i] = i even ? n/2 + i/2 : i/2), with distinct keys and with each key
# four times, at 2^16, 2^18 and 2^20 values, beside std::sort and std::stable_sort of the same
# keys in the same program and numpy's sort (Debian's python3-numpy) in the same run: the best
# times and the growth per quadrupling, which n log n puts at 4.5 (2^16 to 2^18) and 4.4
# (2^18 to 2^20), a quadratic sort at 16.
# Needs the Debian package libbenchmark-dev. Usage: bench/adversarial_sort.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF -DPLK_BENCH=ON >/dev/null
cmake --build "$build" --target plakor_bench_fill_sort >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/plakor_bench_fill_sort" --benchmark_filter='Adversarial' --benchmark_repetitions=3 \
  --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
best() {  # best() NAME N: the smallest real time (ms) of the benchmark's repetitions
  awk -F, -v n="\"BM_$1/$2\"" '$1 == n { if (m == "" || $3 < m) m = $3 } END { printf "%.2f", m }' "$work/ours.csv"
}

# numpy: the best of three sorts of the same keys (a stable argsort, as sortr2 carries a second
# array; np.sort of the keys alone, as sortr1).
/usr/bin/python3 - >"$work/numpy.txt" <<'EOF'
import time
import numpy as np
for n in (1 << 16, 1 << 18, 1 << 20):
    i = np.arange(n)
    keys = np.where(i % 2 == 0, n // 2 + i // 2, i // 2).astype(np.float64)
    for name, x in (("Adversarial", keys), ("AdversarialTied", np.floor(keys / 4))):
        for kind, sort in (("sort", lambda a: np.sort(a)), ("argsort", lambda a: np.argsort(a, kind="stable"))):
            times = []
            for _ in range(3):
                s = time.perf_counter()
                sort(x)
                times.append(time.perf_counter() - s)
            print(f"numpy_{kind}_{name} {n} {min(times) * 1000:.2f}")
EOF
numpy() { awk -v k="$1" -v n="$2" '$1 == k && $2 == n { print $3 }' "$work/numpy.txt"; }
growth() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b / a }'; }

printf "%-40s %9s %9s %9s %7s %7s\n" "best of 3 runs (ms)" "2^16" "2^18" "2^20" "x2^18" "x2^20"
row() {  # row() LABEL T16 T18 T20
  printf "%-40s %9s %9s %9s %7s %7s\n" "$1" "$2" "$3" "$4" "$(growth "$2" "$3")" "$(growth "$3" "$4")"
}
for b in Sortr1_Adversarial Sortr2_Adversarial Sortr2_AdversarialTied Histog_Adversarial Histog_AdversarialTied \
         StdSort_Adversarial StdStableSortPairs_Adversarial StdStableSortPairs_AdversarialTied; do
  row "$b" "$(best $b 65536)" "$(best $b 262144)" "$(best $b 1048576)"
done
for k in numpy_sort_Adversarial numpy_argsort_Adversarial numpy_argsort_AdversarialTied; do
  row "$k" "$(numpy $k 65536)" "$(numpy $k 262144)" "$(numpy $k 1048576)"
done
echo "n log n grows by 4.5 and 4.4 per quadrupling; a quadratic sort by 16"
