#!/usr/bin/env bash
# Counts the instructions (valgrind --tool=callgrind) that the posting
# program takes for posting the ledger (31) and printing the invoice
# register (21) on the large company of posting_bench, beside command 14
# (the program's start and hand-back alone), and those of one round of each
# floor. Timings on these machines are noisy; instruction counts are not.
# Builds as bench/posting.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ARBILL_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target posting_bench >/dev/null
bench=$(cd "$build" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The company, written once and kept.
ARBILL_BENCH_KEEP="$work/home" "$bench/bench/posting_bench" --benchmark_filter=BM_SignInOnly \
  >/dev/null 2>&1
home="$work/home"
cp -a "$home/disks/c" "$work/pristine"

# The posting program runs under callgrind; it is dumped before it hands
# off, since the hand-off replaces the process.
program="$home/disks/a/02POSTS.EXE"
rm -f "$program"
cat >"$program" <<EOF
#!/bin/sh
exec valgrind --tool=callgrind --dump-before=execv --callgrind-out-file=$work/cg.%p \
  "$bench/bin/02POSTS" 2>/dev/null
EOF
chmod +x "$program"

sign_in='4{ENTER}BENCH1{ENTER}SECRET{ENTER}01/31/86{ENTER}02/03/86{ENTER}'
count_command() {
  rm -rf "$home/disks/c" "$work"/cg.*
  cp -a "$work/pristine" "$home/disks/c"
  printf '%s%s{ENTER}1{ENTER}{ENTER}' "$sign_in" "$1" >"$work/keys.txt"
  "$bench/bin/arbill" --home "$home" --keys "$work/keys.txt" >/dev/null || true
  cat "$work"/cg.*.1 | sed -n 's/^totals: //p'
}

count_floor() {
  local out
  out=$(valgrind --tool=callgrind --toggle-collect="*$1*" --callgrind-out-file="$work/floor.cg" \
    "$bench/bench/posting_bench" --benchmark_filter="$1" 2>/dev/null | grep "^$1")
  local iterations
  iterations=$(echo "$out" | awk '{print $(NF)}')
  local total
  total=$(sed -n 's/^totals: //p' "$work/floor.cg")
  echo $((total / iterations))
}

echo "instructions of the posting program (callgrind Ir)"
printf '  command 14 (start and hand-back)  %12s\n' "$(count_command 14)"
printf '  command 31 (post the ledger)      %12s\n' "$(count_command 31)"
printf '  command 21 (print the register)   %12s\n' "$(count_command 21)"
rm -f "$program"
echo "instructions of one round of each floor"
export ARBILL_BENCH_KEEP="$home"
printf '  posting floor                     %12s\n' "$(count_floor BM_PostingFloor)"
printf '  print floor                       %12s\n' "$(count_floor BM_PrintFloor)"
