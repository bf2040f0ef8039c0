#!/usr/bin/env bash
# Counts the instructions (valgrind --tool=callgrind) of every command's run
# on the large companies of commands_bench: all the programs of the run
# (menu, queue runner, the command's program) and the command's program
# alone, beside the sign-in alone; then those of one round of each floor.
# Timings on these machines are noisy; instruction counts are not. Prints a
# table with tabs. Builds as bench/commands.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ARBILL_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target commands_bench >/dev/null
bench="$build/bench/commands_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ARBILL_BENCH_KEEP="$work" "$bench" --count-instructions

# One round of each floor, each dumped under its name.
ARBILL_BENCH_KEEP="$work" valgrind --tool=callgrind --collect-atstart=no \
  --callgrind-out-file="$work/floor.cg" "$bench" --count-floors >/dev/null 2>&1 || true
for dump in "$work"/floor.cg.*; do
  [ -f "$dump" ] || continue
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  count=$(sed -n 's/^totals: //p' "$dump")
  [ -n "$count" ] || count=$(sed -n 's/^summary: //p' "$dump")
  [ -n "$name" ] && printf '%s\t%s\t%s\t\n' "${name#floor/}" "" "$count"
done | awk -F'\t' -v OFS='\t' '{split($1, p, "/"); print p[1], "floor/" p[2], $3, ""}' | sort -t $'\t' -k1,1 -k2,2V
