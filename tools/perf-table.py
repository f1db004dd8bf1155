#!/usr/bin/env python3
"""Runs the benchmarks named in bench/goals.json and writes their current figures, each beside its
goal, into docs/performance.md between the figures markers. Usage: tools/perf-table.py [BUILD_DIR]
(default build/release; build it first: cmake --preset release && cmake --build --preset release).
Prints the table too, and exits 1 when a goal is missed or a benchmark did not measure (it skipped
with an error), so a run shows what regressed."""
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
BEGIN, END = "<!-- figures:begin -->", "<!-- figures:end -->"
MISSED = "**missed**"


def run_bench(build, bench, names):
    program = build / f"bench_{bench}"
    if not program.exists():
        sys.exit(f"perf-table: {program} is missing; build the release preset first")
    pattern = "^(" + "|".join(re.escape(n) for n in sorted(set(names))) + ")$"
    out = subprocess.run([str(program), f"--benchmark_filter={pattern}", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True, cwd=ROOT).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def figure(goal, result):
    metric = goal["metric"]
    if metric in ("time", "cpu"):
        ns = result["real_time" if metric == "time" else "cpu_time"] * TO_NS[result["time_unit"]]
        return ns / goal.get("per", 1) / TO_NS[goal["unit"]]
    if metric not in result:
        sys.exit(f"perf-table: {goal['bench']} {goal['name']} reports no counter '{metric}'")
    return result[metric] * goal.get("scale", 1.0)


def judge(goal, result):
    """The figure as shown and the verdict. A benchmark that skipped with an error measured nothing
    (its counters read 0): that is a miss, whatever its goal."""
    if result.get("error_occurred"):
        reason = result.get("error_message", "").replace("|", "/").strip() or "no reason given"
        return f"did not measure: {reason}", MISSED
    value = figure(goal, result)
    if goal["goal"] is None:
        return shown(value, goal["unit"]), ""
    return shown(value, goal["unit"]), "met" if value <= goal["goal"] + 1e-12 else MISSED


def shown(value, unit):
    text = f"{value:.3g}" if abs(value) < 1000 else f"{value:,.0f}"
    return f"{text} {unit}".strip()


def main():
    build = ROOT / (sys.argv[1] if len(sys.argv) > 1 else "build/release")
    goals = json.loads((ROOT / "bench/goals.json").read_text())["goals"]
    by_bench = {}
    for g in goals:
        by_bench.setdefault(g["bench"], []).append(g)
    rows, missed = [], 0
    for bench, entries in by_bench.items():
        results = run_bench(build, bench, [g["name"] for g in entries])
        for g in entries:
            if g["name"] not in results:
                sys.exit(f"perf-table: bench_{bench} has no benchmark '{g['name']}'")
            now, verdict = judge(g, results[g["name"]])
            missed += verdict == MISSED
            if verdict == MISSED and g.get("why"):
                verdict += ": " + g["why"]
            goal_text = "—" if g["goal"] is None else "≤ " + shown(g["goal"], g["unit"])
            rows.append(f"| {g['what']} | `bench_{bench}` {g['name']} | {now} | {goal_text} | {verdict} |")
    table = "\n".join(["| what | benchmark | now | goal | |", "|---|---|---|---|---|", *rows])
    print(table)
    page = ROOT / "docs" / "performance.md"
    text = page.read_text()
    if BEGIN in text and END in text:
        head, rest = text.split(BEGIN, 1)
        _, tail = rest.split(END, 1)
        page.write_text(f"{head}{BEGIN}\n{table}\n{END}{tail}")
    else:
        print(f"perf-table: {page} has no {BEGIN} … {END} section; table not written", file=sys.stderr)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
