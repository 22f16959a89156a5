#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/screenshots.sh BIN_DIR [OUT_DIR]: the README's pictures of the menu and of each
# program, made headless from fixed keys at a fixed virtual time, so they come out the same
# every time. The programs and their keys are the build tree's list (programs.txt beside
# BIN_DIR: a name, a menu line, "shown" for a program the README shows and the keys of its
# picture, separated by tabs).
set -euo pipefail
bin=$(cd "${1:?usage: screenshots.sh BIN_DIR [OUT_DIR]}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${2:-$root/docs/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() {  # shot NAME PROGRAM KEYS [OPTION...]
  (cd "$work" && "$bin/$2" --headless --clock 37800 --date 12-21-2026 --name Anna --label "Room 5" \
     --keys "$3" --screen "$out/$1.png" "${@:4}" >/dev/null 2>&1) || true
}
shot menu slate ""
while IFS=$'\t' read -r program _ shown keys; do
  if [ "$shown" = shown ]; then shot "$program" "$program" "$keys"; fi
done <"$bin/../programs.txt"
# The same demonstrated problem in each way of writing a division (the short forms differ
# only in the step-by-step mode).
"$bin/slate" --notations | while IFS=$'\t' read -r notation _; do
  [[ $notation == *-short ]] && continue
  shot "notation-$notation" longquo "11{ENTER}42" --notation "$notation"
done
