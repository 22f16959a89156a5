#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check_includes.sh [ROOT]: the include rules of HACKING.md's map of the house,
# over every C++ file of every product folder (the programs of the top CMakeLists.txt's
# slate_program lines included). Each quoted include must come from a folder the file's
# own folder may include, and each outside library only from the folder that owns it.
# A folder holding C++ with no rule here, or a rule's folder missing from the map, fails
# too, so the map and the code cannot drift apart. scripts/lint.sh runs it; exit status 1
# with one line a breach.
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

mapfile -t programs < <(sed -n 's/^slate_program(\([A-Za-z0-9_]*\)[ )].*/\1/p' CMakeLists.txt)
folders=(common data menu app platform classroom tools "${programs[@]}")
status=0
breach() {
  echo "include rules: $*" >&2
  status=1
}

# The folders a file may include with quotes, as prefixes.
quoted_allowed() {
  case $1 in
    app/suite.h | app/suite.cpp) echo "common/ app/suite.h" ;;  # the run loop knows nothing else
    app/*) echo "common/ app/ platform/ menu/ classroom/ generated/" ;;
    common/*) echo "common/" ;;
    data/*) echo "common/ data/ generated/" ;;
    menu/*) echo "common/ menu/ generated/" ;;
    platform/*) echo "common/ platform/" ;;
    classroom/*) echo "common/ classroom/ generated/suite_programs.h" ;;  # the programs' rows, for the slots
    tools/*) echo "tools/ common/palette.h" ;;
    pointquo/*) echo "common/ data/ generated/ pointquo/ longquo/" ;;  # it runs longquo's engine
    *) echo "common/ data/ generated/ ${1%%/*}/" ;;                     # a program
  esac
}

# Where an outside library's headers may be included, as prefixes; "" for any folder.
library_owners() {
  case $1 in
    SDL*) echo "platform/window/" ;;
    cairo* | ft2build.h | freetype*) echo "platform/printer/ platform/png.cpp tools/" ;;
    emscripten*) echo "platform/web/ app/web_main.cpp" ;;
    sqlite3.h | sodium* | httplib.h | nlohmann/* | zlib.h) echo "classroom/" ;;
    *) echo "" ;;
  esac
}

starts_with_any() {
  local text=$1 prefix
  shift
  for prefix in "$@"; do [[ $text == "$prefix"* ]] && return 0; done
  return 1
}

for folder in "${folders[@]}"; do
  [ -d "$folder" ] || {
    breach "$folder/ has a rule but no folder"
    continue
  }
  grep -q "^| .*\`$folder/\`" HACKING.md || breach "$folder/ is missing from HACKING.md's map of the house"
  while IFS= read -r file; do
    read -r -a allowed <<<"$(quoted_allowed "$file")"
    while IFS=: read -r line text; do
      if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        header=${BASH_REMATCH[1]}
        starts_with_any "$header" "${allowed[@]}" ||
          breach "$file:$line includes \"$header\"; ${file%%/*}/ may include ${allowed[*]}"
      elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        header=${BASH_REMATCH[1]}
        read -r -a owners <<<"$(library_owners "$header")"
        [ ${#owners[@]} -eq 0 ] || starts_with_any "$file" "${owners[@]}" ||
          breach "$file:$line includes <$header>, which only ${owners[*]} may"
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
  done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
done

# Every other folder of C++ is a test, a benchmark or a build tree.
while IFS= read -r dir; do
  case $dir in
    tests | bench | build*) ;;
    *) [[ " ${folders[*]} " == *" $dir "* ]] || breach "$dir/ holds C++ but has no rule here nor a row in HACKING.md's map" ;;
  esac
done < <(find . -mindepth 2 \( -name .git -prune \) -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
  cut -d/ -f2 | sort -u)

[ "$status" = 0 ] && echo "include rules: ${#folders[@]} folders as HACKING.md's map says" >&2
exit "$status"
