#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the normal build, the
# AddressSanitizer + UndefinedBehaviorSanitizer build, the ThreadSanitizer run of the
# threaded tests, the fuzz targets for a bounded time, and the benchmarks' ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

echo "== build (RelWithDebInfo)"
bash scripts/build.sh build -DCARDRPG_WERROR=ON
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

echo "== build (address + undefined sanitizers)"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCARDRPG_SANITIZE=ON -DCARDRPG_BENCH=OFF -DCARDRPG_WERROR=ON
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600

# Further checks (thread sanitizer, fuzzing, benchmarks), one script each, in name order.
for step in scripts/ci.d/*.sh; do
  [ -f "$step" ] || continue
  echo "== $(basename "$step")"
  bash "$step"
done
