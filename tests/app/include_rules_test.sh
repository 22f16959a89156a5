#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/app/include_rules_test.sh: scripts/check_includes.sh passes the tree as it is, and
# in a small tree of one file a folder fails each kind of breach, naming the file.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
check="$root/scripts/check_includes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

"$check" "$root" 2>"$work/out" || fail "the tree itself: $(cat "$work/out")"

# A tree that keeps every rule: one program, one file in each folder, each in the map.
make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cd "$work/tree" || exit 1
  echo 'slate_program(sums "Sums")' >CMakeLists.txt
  local folder
  for folder in common data menu app platform classroom tools sums; do
    mkdir -p "$folder"
    echo "| \`$folder/\` | ... | ... |" >>HACKING.md
    printf '#include <string>\n\n#include "common/palette.h"\n' >"$folder/a.cpp"
  done
  mkdir -p platform/window tests
  printf '#include <SDL.h>\n' >platform/window/w.cpp
  printf '#include "app/suite.h"\n#include <SDL.h>\n' >tests/t.cpp
}

# breaks NAME FILE TEXT EXPECTED: with TEXT added to FILE, the check fails saying EXPECTED.
breaks() {
  make_tree
  mkdir -p "$(dirname "$2")"
  printf '%s\n' "$3" >>"$2"
  if "$check" "$work/tree" 2>"$work/out"; then
    fail "$1: passed"
  elif ! grep -qF -- "$4" "$work/out"; then
    fail "$1: said $(cat "$work/out")"
  fi
}

make_tree
"$check" "$work/tree" 2>"$work/out" || fail "a tree that keeps the rules: $(cat "$work/out")"
breaks "a device layer that knows the launcher" platform/a.cpp '#include "app/launcher.h"' 'platform/a.cpp:4 includes "app/launcher.h"'
breaks "common/ without its folder" common/device.h '#include "frame.h"' 'common/device.h:1 includes "frame.h"'
breaks "a program that knows another" sums/a.cpp '#  include "menu/menu.h"' 'sums/a.cpp:4 includes "menu/menu.h"'
breaks "the run loop that knows the launcher" app/suite.cpp '#include "app/launcher.h"' 'app/suite.cpp:1 includes'
breaks "SDL outside the window" common/a.cpp '#include <SDL.h>' 'common/a.cpp:4 includes <SDL.h>'
breaks "SQLite outside classroom/" app/a.cpp '#include <sqlite3.h>' 'app/a.cpp:4 includes <sqlite3.h>'
breaks "a folder with no rule" extra/x.cpp '#include "common/console.h"' 'extra/ holds C++ but has no rule'
breaks "a program missing from the map" CMakeLists.txt 'slate_program(quiz "Quiz")' 'quiz/ has a rule but no folder'
make_tree
grep -vF "\`menu/\`" HACKING.md >HACKING.md.new && mv HACKING.md.new HACKING.md
"$check" "$work/tree" 2>"$work/out" && fail "a folder missing from the map: passed"
grep -qF "menu/ is missing from HACKING.md's map" "$work/out" || fail "a folder missing from the map: said $(cat "$work/out")"

[ "$failed" = 0 ] && echo "include rules: all cases passed"
exit "$failed"
