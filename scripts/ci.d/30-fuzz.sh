#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its committed seed corpus (new finds
# go to the build tree, never into fuzz/corpus). A crash fails the step.
# By default each target makes a fixed number of runs from a fixed seed, so a failing build
# fails the same way on any machine and its input can be replayed; FUZZ_SECONDS=N instead
# explores for N seconds per target from a fresh seed, for longer hunts by hand.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -n "${FUZZ_SECONDS:-}" ]; then
  budget=(-max_total_time="$FUZZ_SECONDS")
  what="${FUZZ_SECONDS}s"
  finds=build-fuzz/corpus
else
  runs=${FUZZ_RUNS:-300000}
  budget=(-runs="$runs" -seed="${FUZZ_SEED:-1}")
  what="$runs runs from seed ${FUZZ_SEED:-1}"
  # Earlier finds would change what the fixed run explores: start from the seeds alone.
  finds=build-fuzz/corpus-fixed
  rm -rf "$finds"
fi
# RapidJSON's member iterators trip clang's C++20 reversed-operator warning inside its own
# header; that one warning is off, every other stays an error.
CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DCARDRPG_FUZZ=ON -DCARDRPG_BENCH=OFF -DCARDRPG_WERROR=ON \
  -DCMAKE_CXX_FLAGS=-Wno-ambiguous-reversed-operator
mkdir -p build-fuzz/artifacts
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
status=0
for target in fuzz_frames fuzz_json fuzz_login_reply fuzz_tables; do
  mkdir -p "$finds/$target"
  log="build-fuzz/$target.log"
  echo "fuzz: $target, $what"
  rc=0
  dict=()
  case "$target" in fuzz_json | fuzz_login_reply | fuzz_tables) dict=(-dict=fuzz/json.dict) ;; esac
  "build-fuzz/$target" "${dict[@]}" "${budget[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" "$finds/$target" "fuzz/corpus/$target" \
    >"$log" 2>&1 || rc=$?
  grep -E '^stat::number_of_executed_units' "$log" || true
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $target failed ($rc); input kept in build-fuzz/artifacts/"
    tail -n 40 "$log"
    status=1
  fi
done
exit "$status"
