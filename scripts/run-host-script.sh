#!/usr/bin/env bash
# Plays a host script (host/scripts/*.txt) headless against fresh stand-in servers of its own
# (on free ports), from the folder its screenshots go to:
#   scripts/run-host-script.sh BUILD_DIR SCRIPT OUT_DIR [--forbid TEXT]... [--platform ID]
#                              [--channel-user ID]
# Fails when the script fails, or when a log line of the game or the servers contains a
# forbidden text (the passwords the script types). --platform plays the game as that
# publishing channel (its own copy of the assets with that platform id in config/config.xml);
# --channel-user is the user the desktop host's channel login answers with.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
out=$3
shift 3
forbidden=()
platform=""
host_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --forbid) forbidden+=("$2"); shift 2 ;;
    --platform) platform=$2; shift 2 ;;
    --channel-user) host_options+=(--channel-user "$2"); forbidden+=("$2"); shift 2 ;;
    *) echo "run-host-script: unknown argument $1" >&2; exit 2 ;;
  esac
done

rm -rf "$out"
mkdir -p "$out/state" "$out/writable"
out=$(cd "$out" && pwd)
if [ -n "$platform" ]; then
  case "$platform" in
    *[!A-Za-z0-9_]*) echo "run-host-script: a platform id is letters, digits and _" >&2; exit 2 ;;
  esac
fi
# The servers take free ports and write them down; the game reads a configuration naming the
# account port they got, so a run never meets a game being played or another run. The
# scripts' pushes go through the servers' control port, written down beside the three.
"$build/standin-servers" --free-ports --ports-file "$out/ports.json" --world "$source_dir/standin/world" \
  --state "$out/state" --max-seconds 300 --control 0 2>"$out/servers.log" &
servers=$!
trap 'kill "$servers" 2>/dev/null || true; wait "$servers" 2>/dev/null || true' EXIT

source "$source_dir/scripts/standin-wait.sh"
port=
if wait_for_ports_file "$servers" "$out/ports.json" 100; then port=$(standin_port "$out/ports.json" accountPort || true); fi
if [ -z "$port" ] || ! wait_for_standin "$servers" "$port" 50; then
  echo "run-host-script: the stand-in servers did not start:" >&2
  cat "$out/servers.log" >&2
  exit 1
fi
export CARDRPG_STANDIN_CONTROL
CARDRPG_STANDIN_CONTROL=$(standin_port "$out/ports.json" controlPort || true)
# The shipped configuration with the account port the servers got (and the channel, if given).
platform_rule=
[ -n "$platform" ] && platform_rule="s|<platform>[^<]*</platform>|<platform>$platform</platform>|"
sed -e "s|<port>[0-9]*</port>|<port>$port</port>|" ${platform_rule:+-e "$platform_rule"} \
  "$source_dir/assets/config/config.xml" >"$out/config.xml"

status=0
(cd "$out" && SDL_AUDIODRIVER=dummy "$build/cardrpg" --headless --script "$script" --writable "$out/writable/" \
  --config "$out/config.xml" ${host_options[@]+"${host_options[@]}"}) \
  >"$out/game.log" 2>&1 || status=$?
kill "$servers" 2>/dev/null || true
wait "$servers" 2>/dev/null || true
trap - EXIT

if [ "$status" -ne 0 ]; then
  echo "run-host-script: $(basename "$script") failed ($status):" >&2
  grep -E "^(script|host):" "$out/game.log" >&2 || tail -n 20 "$out/game.log" >&2
  exit 1
fi
for text in "${forbidden[@]}"; do
  if grep -F -- "$text" "$out/game.log" "$out/servers.log" >&2; then
    echo "run-host-script: a log line holds a forbidden text" >&2
    exit 1
  fi
done
echo "run-host-script: $(basename "$script") passed; screenshots in $out"
