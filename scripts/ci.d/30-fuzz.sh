#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time from its committed
# seed corpus (new finds go to the build tree, never into fuzz/corpus). A crash fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-60}
# RapidJSON's member iterators trip clang's C++20 reversed-operator warning inside its own
# header; that one warning is off, every other stays an error.
CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DCARDRPG_FUZZ=ON -DCARDRPG_BENCH=OFF -DCARDRPG_WERROR=ON \
  -DCMAKE_CXX_FLAGS=-Wno-ambiguous-reversed-operator
mkdir -p build-fuzz/artifacts
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
status=0
for target in fuzz_frames fuzz_json fuzz_login_reply fuzz_tables; do
  mkdir -p "build-fuzz/corpus/$target"
  log="build-fuzz/$target.log"
  echo "fuzz: $target for ${seconds}s"
  rc=0
  dict=()
  case "$target" in fuzz_json | fuzz_login_reply | fuzz_tables) dict=(-dict=fuzz/json.dict) ;; esac
  "build-fuzz/$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
    >"$log" 2>&1 || rc=$?
  grep -E '^stat::number_of_executed_units' "$log" || true
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $target failed ($rc); input kept in build-fuzz/artifacts/"
    tail -n 40 "$log"
    status=1
  fi
done
exit "$status"
