#!/usr/bin/env bash
# Compares, byte for byte, what two builds of arbill leave behind on the
# same books: an earlier build (its build folder, e.g. of a worktree of
# main) and this one. A change that should leave the files of existing
# companies alone is checked with it.
#
#   bench/same_files.sh BEFORE_BUILD [AFTER_BUILD]    (AFTER_BUILD: build)
#
# Each build folder holds the programs and the benchmark:
#   cmake --build BUILD --target programs commands_bench
#
# For each build:
#   - the bench companies (bench/large_company.*), written by that build's
#     commands_bench (ARBILL_BENCH_KEEP), entered and posted; then every
#     command of the benchmark (commands_bench --commands) run on the stage
#     it needs, the data drive (company files, report file, the general-
#     accounting company) kept after each;
#   - a company made through the programs in 1986: create company, edit
#     accounts, invoices, receipts, a journal entry, the three journals,
#     posting, finance charges, the A/R general ledger, the A/R ledger,
#     aged receivables, account analysis, statements, two closes; the data
#     drive and the screens kept after each run;
#   - of each company as it ends, the CSV and ledger exports and the dump.
# Then prints every file that differs and exits 1 if any does (a change of
# an export's format shows as that export). The results stay in
# $ARBILL_SAME_OUT (build-same by default).
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A builds=([before]=$(realpath "$1") [after]=$(realpath "${2:-build}"))
out=${ARBILL_SAME_OUT:-build-same}
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

# The company made through the programs, one key script per run.
read -r -d '' made_setup <<'KEYS' || true
71{ENTER}ACME01{ENTER}Y{ENTER}
4{ENTER}ACME01{ENTER}{ENTER}01/31/86{ENTER}01/31/86{ENTER}
72{ENTER}1{ENTER}
2{ENTER}1000{ENTER}Cash{ENTER}{ENTER}1100{ENTER}Accounts Receivable{ENTER}{ENTER}
4000{ENTER}Sales{ENTER}{ENTER}4500{ENTER}Finance Charges{ENTER}{ENTER}{F1}
1{ENTER}Acme Supplies{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}
B{ENTER}N{ENTER}N{ENTER}1100{ENTER}1000{ENTER}4500{ENTER}1.5{ENTER}
{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}
4{ENTER}101{ENTER}Baker Hardware{ENTER}1 Elm St{ENTER}{ENTER}Austin TX{ENTER}512/555-1234{ENTER}
Y{ENTER}A{ENTER}{ENTER}10000{ENTER}5000{ENTER}{ENTER}{ENTER}{ENTER}
{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}12/15/85{ENTER}{ENTER}
102{ENTER}Carter Supply{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}F{ENTER}2500{ENTER}{ENTER}
20000{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}
{SNAP}{F1}{F1}
11{ENTER}1{ENTER}
1{ENTER}15{ENTER}86{ENTER}101{ENTER}4000{ENTER}125.00{ENTER}{ENTER}Y{ENTER}
20{ENTER}102{ENTER}4000{ENTER}80.00{ENTER}{ENTER}Y{ENTER}{SNAP}
{F3}Y{ENTER}{F1}
12{ENTER}1{ENTER}
1{ENTER}25{ENTER}86{ENTER}101{ENTER}1000{ENTER}50.00{ENTER}{ENTER}Y{ENTER}{SNAP}
{F3}Y{ENTER}{F1}
13{ENTER}1{ENTER}
1{ENTER}28{ENTER}86{ENTER}1000{ENTER}12.34{ENTER}4000{ENTER}-12.34{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}
{SNAP}{F1}
21{ENTER}22{ENTER}23{ENTER}31{ENTER}32{ENTER}33{ENTER}35{ENTER}36{ENTER}37{ENTER}1{ENTER}{F1}
1{ENTER}{ENTER}{SNAP}
KEYS
read -r -d '' made_statements <<'KEYS' || true
4{ENTER}ACME01{ENTER}{ENTER}01/31/86{ENTER}01/31/86{ENTER}
38{ENTER}1{ENTER}{F1}1{ENTER}{ENTER}
{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}02/15/86{ENTER}{ENTER}{ENTER}{SNAP}
KEYS
read -r -d '' made_close <<'KEYS' || true
4{ENTER}ACME01{ENTER}{ENTER}01/31/86{ENTER}01/31/86{ENTER}
41{ENTER}GO{ENTER}1{ENTER}C{ENTER}{SNAP}
KEYS
read -r -d '' made_february <<'KEYS' || true
4{ENTER}ACME01{ENTER}{ENTER}02/28/86{ENTER}02/28/86{ENTER}
11{ENTER}1{ENTER}
2{ENTER}10{ENTER}86{ENTER}101{ENTER}4000{ENTER}40.00{ENTER}{ENTER}Y{ENTER}
{F3}Y{ENTER}{F1}
31{ENTER}36{ENTER}41{ENTER}GO{ENTER}1{ENTER}{ENTER}GO{ENTER}C{ENTER}{SNAP}
KEYS

# exports DRIVE_DIR CODE WHERE: the CSV and ledger exports and the dump.
exports() {
  local arbill=$1 drive=$2 code=$3 where=$4
  mkdir -p "$where"
  "$arbill" export --drive-dir "$drive" --code "$code" --accounts "$where/accounts.csv" \
    --charges "$where/charges.csv" --customers "$where/customers.csv" \
    --ledger "$where/journal.ledger" >/dev/null 2>&1 || echo "export failed" >"$where/export.failed"
  "$arbill" dump --drive-dir "$drive" --code "$code" >"$where/dump.txt" 2>&1 || true
}

# run ARBILL HOME KEYS: one run of the system; the keys run out at the menu.
run() {
  local arbill=$1 home=$2 keys=$3
  printf '%s' "$keys" >"$home/keys.txt"
  local status=0
  "$arbill" --home "$home" --keys "$home/keys.txt" --snaps "$home/snaps.txt" >/dev/null 2>&1 ||
    status=$?
  [ "$status" = 3 ] || echo "a run ended with status $status in $home" >&2
}

for side in before after; do
  build=${builds[$side]}
  arbill=$build/bin/arbill
  work=$out/work-$side
  mkdir -p "$work"
  # The bench companies, written, entered and posted by the build's own benchmark.
  ARBILL_BENCH_KEEP="$work" "$build/bench/commands_bench" --benchmark_filter='^sign_in/' \
    >/dev/null 2>&1
  "$build/bench/commands_bench" --commands >"$work/commands.tsv"
  for home in "$work"/*/; do
    home=${home%/}
    label=$(basename "$home")
    [ -d "$home/stage-posted" ] || continue
    mine=$out/$side/$label
    mkdir -p "$mine"
    cp -r "$home/stage-entered" "$mine/stage-entered"
    cp -r "$home/stage-posted" "$mine/stage-posted"
    while IFS=$'\t' read -r command stage keys; do
      rm -rf "$home/disks/c"
      cp -r "$home/stage-$stage" "$home/disks/c"
      run "$arbill" "$home" "$keys"
      cp -r "$home/disks/c" "$mine/$command"
    done <"$work/commands.tsv"
    rm -rf "$home/disks/c"
    cp -r "$home/stage-posted" "$home/disks/c"
    exports "$arbill" "$home/disks/c" BENCH1 "$mine/exports"
  done
  # The company made through the programs.
  home=$work/made
  mkdir -p "$home/disks/a" "$home/disks/c"
  printf 'program_drive = A\ndrive A = disks/a kind=1\ndrive C = disks/c kind=2\n' \
    >"$home/arbill.conf"
  mine=$out/$side/made
  mkdir -p "$mine"
  step=0
  for keys in "$made_setup" "$made_statements" "$made_close" "$made_february"; do
    step=$((step + 1))
    # Reports go to the report file.
    run "$arbill" "$home" "6{ENTER}3{ENTER}$keys"
    cp -r "$home/disks/c" "$mine/run-$step"
    cp "$home/snaps.txt" "$mine/run-$step.snaps"
    rm -f "$home/disks/c/A-ACME01.RPT"
  done
  exports "$arbill" "$home/disks/c" ACME01 "$mine/exports"
done

if diff -r -q "$out/before" "$out/after" >"$out/differences.txt"; then
  echo "every file is the same in $out/before and $out/after"
else
  cat "$out/differences.txt"
  exit 1
fi
