#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/picture-texts.sh: the words of the pictures drawn for each language (every
# slate_localised_art call of a CMakeLists.txt), as gettext template entries with msgctxt
# "picture" and a comment saying the room each has, on standard output: for the catalogs'
# template (msgcat it in), so a translator sees them beside the other texts.
set -euo pipefail
SLATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$SLATE_ROOT"

mapfile -t files < <(git ls-files '*/CMakeLists.txt' | xargs grep -l '^slate_localised_art(' | sort)
for file in "${files[@]}"; do
  folder=$(dirname "$file")
  # slate_localised_art(TARGET NAME ${CMAKE_CURRENT_SOURCE_DIR}/ART "MSGID" KIND: the
  # dollar is the text CMake reads, not a shell variable.
  # shellcheck disable=SC2016
  sed -n 's/^slate_localised_art([^ ]* \([^ ]*\) ${CMAKE_CURRENT_SOURCE_DIR}\/\([^ ]*\) \("[^"]*"\) \([a-z]*\).*/\1 \2 \4 \3/p' \
    "$file" | while read -r name art kind msgid; do
    read -r _ width _ < <(grep -m1 '^size ' "$folder/$art")
    if [ "$kind" = title ]; then
      echo "#. TRANSLATORS: picture: the title picture $name, $width pixels wide, in large letters"
      echo "#. drawn in its own style; a longer text is drawn narrower and then smaller (down to two"
      echo "#. thirds), and the build refuses one that still does not fit, naming it. Keep it short."
    else
      echo "#. TRANSLATORS: picture: the continue prompt, in small letters inside a frame $width pixels"
      echo "#. wide. A word in capitals is the name of a key and is drawn as a key cap: write the"
      echo "#. names of the keys (SPACE, ESC) in capitals, and no other word. The build refuses a"
      echo "#. text that does not fit, naming it."
    fi
    echo "#: $file"
    echo "msgctxt \"picture\""
    echo "msgid $msgid"
    echo "msgstr \"\""
    echo
  done
done
