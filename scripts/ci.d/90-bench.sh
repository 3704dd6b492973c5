#!/usr/bin/env bash
# Runs every benchmark program and prints each measured ratio against its floor
# (bench/ratios.txt: program, measured benchmark, floor benchmark, target), once for each build
# it has: the normal build (RelWithDebInfo, the one the tests run) and a Release build of the
# benchmark programs, made here in build-release when missing. Timings on a shared machine are
# advisory: a ratio over its target is reported, never a failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f bench/ratios.txt ] || exit 0
if [ ! -f build-release/build.ninja ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
programs=$(grep -v '^\s*#' bench/ratios.txt | awk 'NF { print $1 }' | sort -u)
# shellcheck disable=SC2086
cmake --build build-release -j"$(nproc)" --target $programs >/dev/null
for build in build build-release; do
  [ -d "$build" ] || continue
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  echo "bench: $build (${type:-RelWithDebInfo})"  # CMakeLists.txt defaults an empty type to it
  python3 tools/bench_ratio.py "$build" bench/ratios.txt
  # The table load's peak memory (VmHWM of a run of the load alone), beside its ratio.
  if [ -x "$build/table_load" ]; then
    python3 - "$build/table_load" <<'PY'
import resource, subprocess, sys
subprocess.run([sys.argv[1], "--benchmark_filter=BM_TableLoad$", "--benchmark_min_time=0.2"],
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
print(f"bench: BM_TableLoad peak memory (VmHWM) {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024:.1f} MiB")
PY
  fi
done
# Peak memory at the home town (its own line; advisory like the ratios).
if [ -x build/home_memory ]; then SDL_AUDIODRIVER=dummy build/home_memory 2>/dev/null | grep '^bench:' || echo "bench: peak memory not measured"; fi
