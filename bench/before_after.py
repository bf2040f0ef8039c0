#!/usr/bin/env python3
"""The before/after table of docs/performance.md: two runs of the benchmark on
one company, the programs of an earlier build (ARBILL_BENCH_PROGRAMS) and of
this one, side by side.

Arguments: COMPANY, then the benchmark JSON and the instruction counts of the
run before, then those of the run after (bench/commands.sh keeps them as
times.json and instructions.tsv in $ARBILL_BENCH_OUT).
"""
import sys

from table import ms, millions, read_instructions, read_times, commands_of


def cost(times, company, command):
    sign_in = times.get(("sign_in", company, ""), (None, 0))[0]
    run = times.get(("run", company, command), (None, 0))[0]
    return run - sign_in if run is not None and sign_in is not None else None


def main():
    company = sys.argv[1]
    before_times, before_counts = read_times(sys.argv[2]), read_instructions(sys.argv[3])
    after_times, after_counts = read_times(sys.argv[4]), read_instructions(sys.argv[5])
    print("| run | cost before ms | after | instructions of its program, before | after |")
    print("|---|---|---|---|---|")
    rows = [("sign-in alone", "sign_in", None), ("round trip (31 on a posted ledger)",
                                                 "round_trip", None)]
    rows += [(c, "run", c) for c in commands_of(after_times, company)]
    for label, kind, command in rows:
        if kind == "run":
            before_ms, after_ms = (cost(before_times, company, command),
                                   cost(after_times, company, command))
            before_n = before_counts.get((company, command), (0, 0))[1]
            after_n = after_counts.get((company, command), (0, 0))[1]
        else:
            key = (kind, company, "")
            before_ms = before_times.get(key, (None, 0))[0]
            after_ms = after_times.get(key, (None, 0))[0]
            if kind == "round_trip":
                before_ms = before_ms - before_times[("sign_in", company, "")][0]
                after_ms = after_ms - after_times[("sign_in", company, "")][0]
            column = 0 if kind == "sign_in" else 1
            before_n = before_counts.get((company, kind), (0, 0))[column]
            after_n = after_counts.get((company, kind), (0, 0))[column]
        print(f"| {label} | {ms(before_ms)} | {ms(after_ms)} | {millions(before_n)} "
              f"| {millions(after_n)} |")


if __name__ == "__main__":
    main()
