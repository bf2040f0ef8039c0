#!/usr/bin/env bash
# Builds arbill with optimisation and times arbill import of a bank's
# 10 000 receipts beside its floor (bench/import_bench.cpp: medians of 9
# repetitions, taken in a random order), then prints the row of
# docs/performance.md. The raw results stay in $ARBILL_BENCH_OUT
# (build-bench/results by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ARBILL_BENCH_BUILD:-build-bench}
out=${ARBILL_BENCH_OUT:-$build/results}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target import_bench >/dev/null
mkdir -p "$out"
"$build/bench/import_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/import.json" --benchmark_out_format=json "$@" >&2
python3 - "$out/import.json" <<'PYTHON'
import json, sys
medians = {}
for bench in json.load(open(sys.argv[1]))["benchmarks"]:
    if bench.get("aggregate_name") == "median":
        medians[bench["run_name"].split("/")[0]] = bench["real_time"]
run, floor = medians["import"], medians["floor"]
print("| import of 10 000 receipts | run ms | floor ms | run / floor |")
print("|---|---|---|---|")
print(f"| bf-2000, empty journal | {run:.2f} | {floor:.2f} | {run / floor:.1f}× |")
PYTHON
