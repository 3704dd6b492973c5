#!/usr/bin/env bash
# The stand-in servers on ports of their own, and the wait for them:
#   standin-wait-test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build=$2
source "$source_dir/scripts/standin-wait.sh"
scratch=$(mktemp -d)
first=
trap 'kill $first 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Free ports, written down once listening, and answering.
"$build/standin-servers" --free-ports --ports-file "$scratch/ports.json" --max-seconds 60 2>"$scratch/first.log" &
first=$!
wait_for_ports_file "$first" "$scratch/ports.json" 100 || fail "no ports file: $(cat "$scratch/first.log")"
account=$(standin_port "$scratch/ports.json" accountPort) || fail "no account port in the ports file"
chat=$(standin_port "$scratch/ports.json" chatPort) || fail "no chat port in the ports file"
[ "${account:-0}" -gt 0 ] && [ "$account" != 7101 ] || fail "the account port is $account, not a free one"
wait_for_standin "$first" "$account" 50 || fail "the account port $account does not answer"
port_answers "$chat" || fail "the chat port $chat does not answer"

# A second set on a port the first holds ends at once, not zero, naming the port.
printf '{"accountPort": %s, "gameDataPort": 0, "chatPort": 0}\n' "$account" >"$scratch/taken.json"
start=$SECONDS
"$build/standin-servers" --config "$scratch/taken.json" --max-seconds 60 2>"$scratch/second.log"
status=$?
[ "$status" -ne 0 ] || fail "the second servers exited 0 on a taken port"
[ $((SECONDS - start)) -le 5 ] || fail "the second servers took $((SECONDS - start)) s to give up"
grep -q "cannot listen on 127.0.0.1:$account" "$scratch/second.log" || fail "no log line names the taken port"

# The wait fails when the port never answers, and at once when the process has ended.
sleep 30 &
sleeper=$!
start=$SECONDS
if wait_for_standin "$sleeper" 1 10; then fail "the wait passed on a port that never answered"; fi
kill "$sleeper"
wait "$sleeper" 2>/dev/null
if wait_for_standin "$sleeper" 1 100; then fail "the wait passed for an ended process"; fi
[ $((SECONDS - start)) -le 4 ] || fail "the wait for an ended process did not end at once"

[ "$failures" -eq 0 ] && echo "standin-wait-test: passed"
exit $((failures > 0))
