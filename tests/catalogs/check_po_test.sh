#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The catalog check: the English fits its own fields, and a catalog with one fault of each
# kind is refused with each fault named and measured, the translation that fits passing.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
fail=0
"$root/scripts/check-po.sh" "$root/po/slate.pot" || fail=1

out=$("$root/scripts/check-po.sh" "$here/unfit.po" 2>&1) && {
  echo "the unfit catalog was accepted"
  fail=1
}
expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "not said: $1"
    fail=1
  fi
}
expect '"SCORE": 5 cells too long for its field of 5 cells'
expect '"Hello, {name}!  What shall we do?": placeholders {name} missing; {nombre} unknown'
expect '"Your printer must be on to print the worksheet.": needs 4 rows of 36 cells, the field has 3 (1 too many)'
expect '"Speed Drill": 1 cells too long for its field of 19 cells'
expect '"Stop": 18 cells too long for its field of 30 cells'
# The plural forms of a language with three: the catalog gives two where it must give three.
expect '"The divisor has{count} decimal.": 2 plural forms, the language has 3'
expect '"Average of {class}": placeholders {class} missing'
expect '"Name": 5 cells too long for its field of 13 cells'
if grep -qF '"Print": ' <<<"$out"; then
  echo "a page text without a field was held to one"
  fail=1
fi
if grep -qF 'Demonstration' <<<"$out"; then
  echo "a translation that fits was refused"
  fail=1
fi
[ "$fail" = 0 ] && echo "check-po: every fault found"
echo "$out"
exit "$fail"
