#!/usr/bin/env bash
# Builds arbill with optimisation, times every command on the large
# companies (commands_bench: medians of 9 repetitions, the repetitions of
# all the runs taken in a random order, so that a burst of other work on
# the machine or its disk spreads over them instead of striking one run),
# counts their
# instructions (bench/callgrind.sh) and prints the tables of
# docs/performance.md (bench/table.py). The raw results stay in
# $ARBILL_BENCH_OUT (build-bench/results by default). Extra arguments go to
# the benchmark (--benchmark_filter=...).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ARBILL_BENCH_BUILD:-build-bench}
out=${ARBILL_BENCH_OUT:-$build/results}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target commands_bench >/dev/null
mkdir -p "$out"
"$build/bench/commands_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/times.json" --benchmark_out_format=json "$@" >&2
ARBILL_BENCH_BUILD="$build" bench/callgrind.sh >"$out/instructions.tsv"
python3 bench/table.py "$out/times.json" "$out/instructions.tsv"
