#!/usr/bin/env bash
# The include rules between the folders (docs/folders.md).
set -euo pipefail
bash "$(dirname "$0")/../check-folders.sh"
