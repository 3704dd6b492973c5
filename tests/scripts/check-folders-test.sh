#!/usr/bin/env bash
# The folder check on the tree as it is, and on a copy with planted includes:
#   check-folders-test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() { bash "$source_dir/scripts/check-folders.sh" "$scratch/tree" >/dev/null 2>"$scratch/err"; }

bash "$source_dir/scripts/check-folders.sh" "$source_dir" >/dev/null 2>"$scratch/err" ||
  fail "the tree itself breaks the rules: $(cat "$scratch/err")"

fresh() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree"
  cp -r "$source_dir/Classes" "$source_dir/engine" "$scratch/tree/"
}
# plant FILE LINE: adds LINE at the top of FILE (under Classes/ or engine/ of the copy).
plant() { mkdir -p "$(dirname "$scratch/tree/$1")" && sed -i "1i $2" "$scratch/tree/$1" 2>/dev/null || echo "$2" >"$scratch/tree/$1"; }

# Each case: a file, the line planted in it, whether the check passes, a text its message holds.
cases=(
  "Classes/net/CGameSocket.cpp|#include \"shell/MainLogin.h\"|fail|Classes/net/CGameSocket.cpp:1: includes shell/: net/ may include core, data, managers, net"
  "Classes/data/UserData.cpp|#include \"net/CNetWorkManager.h\"|fail|data/ may include core, data, managers"
  "Classes/ui/WQButton.h|#include \"shell/LoginDefines.h\"|fail|Classes/ui/WQButton.h:1: includes shell/"
  "Classes/shell/LogoScene.cpp|#include \"cards/CardList.h\"|fail|shell/ may include core, data, managers, net, ui, shell"
  "Classes/cards/CardList.cpp|#include \"pve/Stage.h\"|fail|cards/ may include core, data, managers, net, ui, cards"
  "Classes/cards/CardList.cpp|#include \"ui/WQLayer.h\"|pass|"
  "Classes/core/Render.cpp|#include \"pve/Stage.h\"|pass|"
  "Classes/ui/MainDialog.h|#include \"rewards_shop/Shop.h\"|pass|"
  "Classes/core/GlobalData.cpp|#include \"ui/WQLayer.h\"|fail|core/ may include core, data, managers ("
  "Classes/net/CGameSocket.cpp|#include \"standin/World.h\"|fail|Classes/ never includes host/ or standin/"
  "engine/scene/Node.cpp|#include \"core/Global.h\"|fail|engine/scene/Node.cpp:1: includes core/: engine/ knows nothing of the game"
  "Classes/battle/Fight.cpp|#include \"ui/WQLayer.h\"|fail|Classes/battle/: a folder not in the table"
  "Classes/net/CGameSocket.cpp|// #include \"shell/MainLogin.h\" in a comment|pass|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line expect text <<<"$c"
  fresh
  plant "$file" "$line"
  if check; then outcome=pass; else outcome=fail; fi
  [ "$outcome" = "$expect" ] || fail "$file with '$line': the check gave $outcome, not $expect: $(cat "$scratch/err")"
  if [ -n "$text" ] && ! grep -qF -- "$text" "$scratch/err"; then
    fail "$file with '$line': no message holding '$text' in: $(cat "$scratch/err")"
  fi
done

[ "$failures" -eq 0 ] && echo "check-folders-test: passed"
exit $((failures > 0))
