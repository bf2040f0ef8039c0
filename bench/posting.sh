#!/usr/bin/env bash
# Builds arbill with optimisation and times posting the ledger (31) and
# printing the invoice register (21) on a company of 2 000 customers,
# 100 accounts and 30 000 journal records, each as a whole run of the
# system. Extra arguments go to the benchmark (--benchmark_filter=...).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ARBILL_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target posting_bench
"$build/bench/posting_bench" "$@"
