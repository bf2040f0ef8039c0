#!/usr/bin/env python3
"""The tables of docs/performance.md from one run of bench/commands.sh.

Arguments: the benchmark's JSON output (medians of repetitions) and the
instruction counts of bench/callgrind.sh. A command's cost is its run less
the sign-in alone on the same company; its ratio to the floor is cost over
floor, its lead on ledger is `ledger bal` over cost. The audit, a process
of its own, is set against the costs of 35 and 36 together.
"""
import json
import sys
from collections import defaultdict

SIZES = [250, 500, 1000, 2000]


def read_times(path):
    """{(kind, company, command): (median ms, peak KiB)}"""
    with open(path) as f:
        data = json.load(f)
    times = {}
    for bench in data["benchmarks"]:
        if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
            continue
        if bench.get("error_occurred"):
            continue
        parts = bench["run_name"].split("/") if "run_name" in bench else bench["name"].split("/")
        parts = [p for p in parts if not p.startswith(("min_time", "real_time"))]
        kind, company = parts[0], parts[1]
        command = parts[2] if len(parts) > 2 else ""
        scale = {"ms": 1.0, "us": 0.001, "ns": 1e-6, "s": 1000.0}[bench.get("time_unit", "ms")]
        times[(kind, company, command)] = (bench["real_time"] * scale, bench.get("peak_kb", 0))
    return times


def read_instructions(path):
    """{(company, run): (instructions of the run, of the command's program)}"""
    counts = {}
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 3 or fields[0] == "company" or not fields[2].isdigit():
                continue
            own = int(fields[3]) if len(fields) > 3 and fields[3].isdigit() else 0
            counts[(fields[0], fields[1])] = (int(fields[2]), own)
    return counts


def millions(n):
    return f"{n / 1e6:.1f} M" if n else ""


def ms(t):
    return f"{t:.2f}" if t is not None else ""


def ratio(a, b):
    return f"{a / b:.1f}×" if a and b else ""


def commands_of(times, company):
    names = {c for (kind, co, c) in times if kind == "run" and co == company}
    return sorted(names, key=lambda c: [float(x) for x in c.split(".")])


def main_table(times, counts, company):
    sign_in = times.get(("sign_in", company, ""), (None, 0))[0]
    ledger_bal = times.get(("ledger_bal", company, ""), (None, 0))[0]
    ledger_reg = times.get(("ledger_reg", company, ""), (None, 0))[0]
    base = counts.get((company, "sign_in"), (0, 0))[0]
    out = [f"#### {company}", ""]
    out.append(f"sign-in alone {ms(sign_in)} ms ({millions(base)} instructions); "
               f"`ledger bal` {ms(ledger_bal)} ms, `ledger reg` {ms(ledger_reg)} ms "
               f"(peak {times.get(('ledger_bal', company, ''), (0, 0))[1] / 1024:.1f} MiB).")
    round_trip = times.get(("round_trip", company, ""))
    if round_trip and sign_in:
        rt_count = counts.get((company, "round_trip"), (0, 0))
        out.append(f"The hand-offs alone (31 on a posted ledger: queue runner, posting program, "
                   f"queue runner, menu): {ms(round_trip[0] - sign_in)} ms, "
                   f"{millions(rt_count[0] - base)} instructions.")
    out.append("")
    out.append("| command | run ms | cost ms | floor ms | cost / floor | ledger bal / cost "
               "| peak MiB | instructions (cost) | of its program | of the floor |")
    out.append("|---|---|---|---|---|---|---|---|---|---|")
    for command in commands_of(times, company):
        run, peak = times[("run", company, command)]
        floor = times.get(("floor", company, command), (None, 0))[0]
        cost = run - sign_in if sign_in is not None else None
        total, own = counts.get((company, command), (0, 0))
        floor_count = counts.get((company, "floor/" + command), (0, 0))[0]
        out.append(f"| {command} | {ms(run)} | {ms(cost)} | {ms(floor)} | {ratio(cost, floor)} "
                   f"| {ratio(ledger_bal, cost)} | {peak / 1024:.1f} | "
                   f"{millions(total - base if total else 0)} | {millions(own)} | "
                   f"{millions(floor_count)} |")
    return out


def audit_table(times, counts):
    out = ["| company | audit ms | cost of 35 + 36 ms | audit / (35 + 36) | peak MiB "
           "| instructions | of 35 + 36 |",
           "|---|---|---|---|---|---|---|"]
    for company in ("bf-2000", "oi-2000"):
        audit = times.get(("audit", company, ""))
        sign_in = times.get(("sign_in", company, ""), (None, 0))[0]
        reports = [times.get(("run", company, c), (None, 0))[0] for c in ("35", "36")]
        if not audit or sign_in is None or None in reports:
            continue
        both = sum(r - sign_in for r in reports)
        base = counts.get((company, "sign_in"), (0, 0))[0]
        report_counts = sum(counts.get((company, c), (0, 0))[0] - base for c in ("35", "36"))
        instructions = counts.get((company, "audit"), (0, 0))[0]
        out.append(f"| {company} | {ms(audit[0])} | {ms(both)} | {ratio(audit[0], both)} "
                   f"| {audit[1] / 1024:.1f} | {millions(instructions)} "
                   f"| {millions(report_counts)} |")
    return out


def growth_table(times):
    out = ["| command | " + " | ".join(f"{n} customers" for n in SIZES) + " | 2000 / 1000 |",
           "|---" * (len(SIZES) + 2) + "|"]
    costs = defaultdict(dict)
    for n in SIZES:
        company = f"bf-{n}"
        sign_in = times.get(("sign_in", company, ""), (None, 0))[0]
        if sign_in is None:
            continue
        for command in commands_of(times, company):
            costs[command][n] = times[("run", company, command)][0] - sign_in
    for command in sorted(costs, key=lambda c: [float(x) for x in c.split(".")]):
        row = costs[command]
        cells = [ms(row.get(n)) for n in SIZES]
        out.append(f"| {command} | " + " | ".join(cells) + f" | {ratio(row.get(2000), row.get(1000))} |")
    return out


def main():
    times = read_times(sys.argv[1])
    counts = read_instructions(sys.argv[2]) if len(sys.argv) > 2 else {}
    lines = []
    for company in ("bf-2000", "oi-2000"):
        lines += main_table(times, counts, company) + [""]
    lines += ["#### The audit", ""] + audit_table(times, counts) + [""]
    lines += ["#### Growth (balance forward, cost in ms)", ""] + growth_table(times)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
