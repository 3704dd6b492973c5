#!/usr/bin/env python3
"""Runs benchmark programs and reports measured/floor ratios against their targets.

usage: bench_ratio.py BUILD_DIR RATIOS_FILE

Each line of RATIOS_FILE: program measured_benchmark floor_benchmark target. A ratio over its
target is reported (and the run keeps going): timings on a shared CI machine are advisory.

The repetitions of a program's benchmarks are interleaved, and each repetition of a measured
benchmark is compared with the floor's repetition of the same index, which ran close to it in
time; the ratio reported is the median of those. A load that comes and goes on the machine
then weighs on both sides of each pair instead of on one side of the whole comparison.
"""
import json
import statistics
import subprocess
import sys

REPETITIONS = 9


def run(program, build_dir, cache):
    if program not in cache:
        out = subprocess.run(
            [f"{build_dir}/{program}", "--benchmark_format=json", "--benchmark_min_time=0.2",
             f"--benchmark_repetitions={REPETITIONS}", "--benchmark_enable_random_interleaving=true"],
            check=True, capture_output=True, text=True).stdout
        times = {}
        for bench in json.loads(out)["benchmarks"]:
            if bench.get("run_type") == "iteration":
                times.setdefault(bench["run_name"], {})[bench.get("repetition_index", 0)] = bench["cpu_time"]
        cache[program] = times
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
        times = run(program, build_dir, cache)
        pairs = [times[measured][i] / times[floor][i]
                 for i in times.get(measured, {}) if i in times.get(floor, {}) and times[floor][i] > 0]
        if not pairs:
            print(f"bench: {measured}/{floor}: no timings to compare")
            over += 1
            continue
        ratio = statistics.median(pairs)
        verdict = "ok" if ratio <= float(target) else "OVER TARGET"
        over += verdict != "ok"
        print(f"bench: {measured}/{floor} = {ratio:.3f} (target {target}; pairs from "
              f"{min(pairs):.2f} to {max(pairs):.2f}) {verdict}")
    if over:
        print(f"bench: {over} ratio(s) over target")


if __name__ == "__main__":
    main()
