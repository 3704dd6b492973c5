#!/usr/bin/env bash
# Installs what is needed, builds, starts the stand-in servers and plays: in a window when a
# display exists, else headless. The servers stop when the game exits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build

# Accounts made while playing are kept here, so a remembered login still works next time.
state="${XDG_DATA_HOME:-$HOME/.local/share}/cardrpg-standin"
build/standin-servers --state "$state" 2>build/standin-servers.log &
servers=$!
trap 'kill "$servers" 2>/dev/null || true; wait "$servers" 2>/dev/null || true' EXIT

# Wait (at most 2 s) until the account port answers.
source scripts/standin-wait.sh
port=$(sed -n 's:.*<port>\([0-9]*\)</port>.*:\1:p' assets/config/config.xml)
if ! wait_for_standin "$servers" "${port:-7101}" 20; then
  echo "play: the stand-in servers did not start (see build/standin-servers.log)" >&2
fi

status=0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  build/cardrpg "$@" || status=$?
else
  build/cardrpg --headless "$@" || status=$?
fi
exit "$status"
