#!/usr/bin/env python3
"""Runs benchmark programs and reports measured/floor ratios against their targets.

usage: bench_ratio.py BUILD_DIR RATIOS_FILE

Each line of RATIOS_FILE: program measured_benchmark floor_benchmark target. A ratio over its
target is reported (and the run keeps going): timings on a shared CI machine are advisory.
"""
import json
import subprocess
import sys


def run(program, build_dir, cache):
    if program not in cache:
        out = subprocess.run(
            # Interleaved repetitions and CPU time: a load that comes and goes on a shared
            # machine then weighs on the measured run and its floor alike.
            [f"{build_dir}/{program}", "--benchmark_format=json", "--benchmark_min_time=0.2",
             "--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true",
             "--benchmark_report_aggregates_only=true"],
            check=True, capture_output=True, text=True).stdout
        results = {}
        for bench in json.loads(out)["benchmarks"]:
            if bench.get("aggregate_name") == "median":
                results[bench["run_name"]] = bench["cpu_time"]
        cache[program] = results
    return cache[program]


def main():
    build_dir, ratios = sys.argv[1], sys.argv[2]
    cache = {}
    over = 0
    for line in open(ratios):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        program, measured, floor, target = line.split()
        results = run(program, build_dir, cache)
        ratio = results[measured] / results[floor]
        verdict = "ok" if ratio <= float(target) else "OVER TARGET"
        over += verdict != "ok"
        print(f"bench: {measured}/{floor} = {ratio:.3f} (target {target}) {verdict}")
    if over:
        print(f"bench: {over} ratio(s) over target")


if __name__ == "__main__":
    main()
