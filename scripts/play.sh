#!/usr/bin/env bash
# Installs what is needed, builds, and plays: in a window when a display exists, else headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/cardrpg "$@"
else
  exec build/cardrpg --headless "$@"
fi
