#!/usr/bin/env bash
# The sources follow .clang-format; a change that does not is reported with the files to fix.
set -euo pipefail
cd "$(dirname "$0")/../.."
bad=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$bad" != "0" ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
  echo "format: $bad places differ from .clang-format (clang-format -i the files above)"
  exit 1
fi
echo "format: clean"
