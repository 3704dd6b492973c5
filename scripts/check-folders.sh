#!/usr/bin/env bash
# The include rules between the folders of Classes/ (docs/folders.md): a file may include its
# own folder and the folders of lower rows; only the composition files named below reach
# upward. Also: engine/ includes nothing of the game, Classes/ nothing of host/ or standin/.
#   scripts/check-folders.sh [SOURCE_DIR]
# Prints one line per broken rule (file:line, the include, the rule) and fails when any.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Rows, lowest first; the folders of row 0 form one base and may include each other.
declare -A row=(
  [core]=0 [data]=0 [managers]=0
  [net]=1
  [ui]=2
  [shell]=3 [cards]=3 [pve]=3 [pvp_social]=3 [rewards_shop]=3
)
# Composition files (path under Classes/ without the extension): they may include any folder.
composition=(
  core/Render core/MaskLayer core/WarningWnd core/ExitLayer  # the root scene and its layers
  core/AppDelegate core/Global core/GameShutdown             # boot and shutdown
  ui/MainDialog                                              # the dialog hub
  shell/MainUI shell/MainScene                               # the panel hub and the scene layer
  net/CDataServerManager net/CPlatformServerManager          # the connections register
  net/CChatServerManager                                     # their push handlers
)

allowed_for() {  # the folders a file of folder $1 may include, for the message
  local from=$1 list=() f
  for f in core data managers net ui shell cards pve pvp_social rewards_shop; do
    if [ "$f" = "$from" ] || [ "${row[$f]}" -lt "${row[$from]}" ] || [ "${row[$f]}${row[$from]}" = "00" ]; then
      list+=("$f")
    fi
  done
  local IFS=,
  echo "${list[*]}" | sed 's/,/, /g'
}

is_composition() {
  local stem=${1%.*} c
  for c in "${composition[@]}"; do [ "$stem" = "$c" ] && return 0; done
  return 1
}

# file:line:folder of every include "folder/..." under the folder $1.
includes_under() {
  grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$1" |
    sed -E 's|^([^:]+):([0-9]+):[^"]*"([a-z_]+)/.*|\1:\2:\3|' || true
}

broken=0
report() {
  echo "$1" >&2
  broken=$((broken + 1))
}

if [ -d Classes ]; then
  for dir in Classes/*/; do
    from=$(basename "$dir")
    [ -n "${row[$from]+x}" ] || report "Classes/$from/: a folder not in the table of docs/folders.md (add its row first)"
  done
  while IFS=: read -r file line to; do
    rel=${file#Classes/}
    from=${rel%%/*}
    [ -n "${row[$from]+x}" ] || continue  # reported above
    case "$to" in
      host | standin)
        report "$file:$line: includes $to/: Classes/ never includes host/ or standin/"
        continue ;;
    esac
    [ -n "${row[$to]+x}" ] || continue  # engine/ and the libraries
    is_composition "$rel" && continue
    if [ "$to" = "$from" ] || [ "${row[$to]}" -lt "${row[$from]}" ] || [ "${row[$to]}${row[$from]}" = "00" ]; then
      continue
    fi
    report "$file:$line: includes $to/: $from/ may include $(allowed_for "$from") (docs/folders.md)"
  done < <(includes_under Classes)
fi

if [ -d engine ]; then
  while IFS=: read -r file line to; do
    if [ -n "${row[$to]+x}" ] || [ "$to" = host ] || [ "$to" = standin ]; then
      report "$file:$line: includes $to/: engine/ knows nothing of the game"
    fi
  done < <(includes_under engine)
fi
if [ "$broken" -gt 0 ]; then
  echo "folders: $broken includes break the folder rules (docs/folders.md)" >&2
  exit 1
fi
echo "folders: clean"
