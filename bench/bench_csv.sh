# Sourced by the benchmark scripts: reads Google Benchmark's CSV output.
# bench_column CSV NAME FIELD: the smallest real time of the repetitions of BM_Polyline_NAME
# (FIELD time), or its counter "bytes" (FIELD bytes).
bench_column() {
  awk -F, -v n="\"BM_Polyline_$2\"" -v f="$3" '
    NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "bytes" || $i == "\"bytes\"") b = i; next }
    $1 == n { if (f == "time" && (m == "" || $3 < m)) m = $3; if (f == "bytes") m = $b }
    END { if (f == "bytes") printf "%.0f\n", m; else print m }' "$1"
}
