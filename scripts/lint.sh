#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/lint.sh: the checks CI makes before the tests: every C++ source formatted as
# .clang-format says (clang-format -i FILE mends one), every shell script clean as the
# shell checker sees it, and every include as HACKING.md's map allows it
# (scripts/check_includes.sh). Installs the tools when missing.
set -euo pipefail
SLATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
. "$SLATE_ROOT/scripts/setup.sh"
slate_setup "${slate_packages_lint[@]}"
cd "$SLATE_ROOT"

status=0
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "lint: the files above are not formatted (clang-format -i FILE)" >&2
  status=1
fi
mapfile -t scripts < <(git ls-files '*.sh' run test .ci/run bench/run)
if ! shellcheck -x "${scripts[@]}"; then
  echo "lint: shellcheck found the above" >&2
  status=1
fi
if ! "$SLATE_ROOT/scripts/check_includes.sh"; then
  echo "lint: includes the map of the house does not allow (HACKING.md)" >&2
  status=1
fi
# Every source file names its licence in its first lines (LICENSE: GPL-3.0-or-later).
mapfile -t licensed < <(git ls-files '*.cpp' '*.h' '*.in' '*.js' '*.css' '*.html' '*.py' '*.sh' '*.cmake' '*.desktop' '*.6' \
  'CMakeLists.txt' '*/CMakeLists.txt' run test .ci/run bench/run | grep -v '^tests/fuzz/corpus/')
unlicensed=()
for f in "${licensed[@]}"; do
  head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || unlicensed+=("$f")
done
if [ "${#unlicensed[@]}" != 0 ]; then
  printf 'lint: no SPDX-License-Identifier line at the top of %s\n' "${unlicensed[@]}" >&2
  status=1
fi
[ "$status" = 0 ] && echo "lint: sources formatted, scripts clean, includes as the map says" >&2
exit "$status"
