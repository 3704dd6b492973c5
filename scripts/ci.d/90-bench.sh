#!/usr/bin/env bash
# Runs every benchmark program of the normal build and prints each measured ratio against its
# floor (bench/ratios.txt: program, measured benchmark, floor benchmark, target).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f bench/ratios.txt ] || exit 0
python3 tools/bench_ratio.py build bench/ratios.txt
# Peak memory at the home town (its own line; advisory like the ratios).
if [ -x build/home_memory ]; then SDL_AUDIODRIVER=dummy build/home_memory 2>/dev/null | grep '^bench:' || echo "bench: peak memory not measured"; fi
