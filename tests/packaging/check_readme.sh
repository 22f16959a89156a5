#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_readme.sh README PROGRAMS_TXT: the README's tables of programs show, in the menu's
# order, exactly the programs the build describes as shown (programs.txt), each in its own
# screenshot and under its own name.
set -euo pipefail
readme=$1 programs=$2
want=$(awk -F'\t' '$3 == "shown" { print $1 }' "$programs")
# A program's row: | <img src="docs/screenshots/NAME.png" ...> | **Title** (`NAME`): ...
rows=$(grep -E '^\| <img src="docs/screenshots/[a-z]+\.png"' "$readme" | grep -v 'screenshots/teacher\.png' || true)
have=$(sed -E 's/^\| <img src="docs\/screenshots\/([a-z]+)\.png".*/\1/' <<<"$rows")
tick='`'
named=$(sed -E "s/^[^$tick]*$tick([a-z]+)$tick.*/\\1/" <<<"$rows")
fail=0
if [ "$have" != "$want" ]; then
  echo "README's tables of programs show:"; echo "$have"; echo "the build describes as shown:"; echo "$want"; fail=1
fi
if [ "$have" != "$named" ]; then
  echo "a README row names another program than its picture shows:"; paste <(echo "$have") <(echo "$named"); fail=1
fi
exit $fail
