#!/usr/bin/env bash
# Runs every benchmark program of the normal build and prints each measured ratio against its
# floor (bench/ratios.txt: program, measured benchmark, floor benchmark, target).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f bench/ratios.txt ] || exit 0
python3 tools/bench_ratio.py build bench/ratios.txt
