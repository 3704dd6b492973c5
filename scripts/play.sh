#!/usr/bin/env bash
# Installs what is needed, builds, starts the stand-in servers and plays: in a window when a
# display exists, else headless. The servers stop when the game exits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build

# The game reads the fixed ports of the shipped configuration (standin/standin.json names the
# same account port). Another program on one of them would answer the game in our place.
source scripts/standin-wait.sh
ports=()
for key in accountPort gameDataPort chatPort; do ports+=("$(standin_port standin/standin.json "$key")"); done
for port in "${ports[@]}"; do
  if port_answers "$port"; then
    echo "play: port $port on 127.0.0.1 is taken (another play command, or another program);" \
      "the game needs ports ${ports[*]}: stop what holds it and play again" >&2
    exit 1
  fi
done

# Accounts made while playing are kept here, so a remembered login still works next time.
state="${XDG_DATA_HOME:-$HOME/.local/share}/cardrpg-standin"
build/standin-servers --state "$state" 2>build/standin-servers.log &
servers=$!
trap 'kill "$servers" 2>/dev/null || true; wait "$servers" 2>/dev/null || true' EXIT

# Wait (at most 2 s) until the account port answers.
if ! wait_for_standin "$servers" "${ports[0]}" 20; then
  echo "play: the stand-in servers did not start:" >&2
  tail -n 5 build/standin-servers.log >&2
  exit 1
fi

status=0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  build/cardrpg "$@" || status=$?
else
  build/cardrpg --headless "$@" || status=$?
fi
exit "$status"
