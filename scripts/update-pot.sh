#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/update-pot.sh [--check]: extracts every text marked for translation (tr, trc,
# tr_n in the C++ sources and in the web page's script, each program's menu line from its
# CMakeLists.txt, and the words of the pictures, from scripts/picture-texts.sh) into
# po/slate.pot, with the comments for translators. With --check, writes nothing and fails
# when po/slate.pot differs from a fresh extraction (the creation date aside). Locations
# name files, not lines, so an edit elsewhere in a file leaves the template as it is.
set -euo pipefail
SLATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$SLATE_ROOT"
check=0
[ "${1:-}" = "--check" ] && check=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The menu lines live in CMake; each becomes a marked text in a file of the same path, so
# the template names where it comes from.
mapfile -t described < <(git ls-files '*/CMakeLists.txt' | xargs grep -l 'slate_describe_program(MENU_LINE' | sort)
for file in "${described[@]}"; do
  mkdir -p "$work/lines/$(dirname "$file")"
  sed -n 's/.*slate_describe_program(MENU_LINE \("[^"]*"\).*/\/\/ TRANSLATORS: field: menu rows 11-21, column 8, 33 cells, 1 row. A program'\''s line in the menu.\ntr(\1);/p' \
    "$file" >"$work/lines/$file"
done

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/' | grep -v '^bench/' | sort)
keywords=(--keyword= --keyword=tr "--keyword=trc:1c,2" "--keyword=tr_n:1,2")
common=(--add-comments=TRANSLATORS: --add-location=file --sort-by-file --no-wrap --package-name=Slate
  --msgid-bugs-address="the Slate issue tracker")
xgettext --language=C++ --from-code=UTF-8 "${keywords[@]}" --keyword=marked:1c,2 "${common[@]}" \
  --directory="$work/lines" --directory=. -o "$work/slate.pot" "${sources[@]}" "${described[@]}"
# The web page's own texts, marked with the same names in its script (web/slate_page.js).
mapfile -t scripts < <(git ls-files 'web/*.js' | sort)
xgettext --language=JavaScript --from-code=UTF-8 "${keywords[@]}" "${common[@]}" --omit-header \
  -o "$work/page.pot" "${scripts[@]}"
# gettext writes "charset=CHARSET" in a template; a catalog of this suite is always UTF-8.
sed -i 's/charset=CHARSET/charset=UTF-8/' "$work/slate.pot"
# The pictures' words, drawn for each language at build time, beside the texts.
{
  cat "$work/slate.pot"
  echo
  cat "$work/page.pot"
  echo
  scripts/picture-texts.sh
} >"$work/all.pot"
msguniq --no-wrap --use-first -o "$work/slate.pot" "$work/all.pot"

without_date() { grep -v '^"POT-Creation-Date:' "$1"; }
if [ "$check" = 1 ]; then
  if ! diff -u <(without_date po/slate.pot) <(without_date "$work/slate.pot"); then
    echo "update-pot: po/slate.pot is out of date: run scripts/update-pot.sh" >&2
    exit 1
  fi
  echo "update-pot: po/slate.pot holds every marked text"
else
  cp "$work/slate.pot" po/slate.pot
fi
