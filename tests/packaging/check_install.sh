#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_install.sh BUILD_DIR SOURCE_DIR PROGRAM...: installs into a temporary prefix and
# checks every file a school laptop needs; every executable answers --help and --version;
# the README's screenshots come out of the script exactly as they are in the repository.
set -euo pipefail
build=$1 src=$2
shift 2
programs=("$@")
[ ${#programs[@]} -gt 0 ] || { echo "usage: check_install.sh BUILD_DIR SOURCE_DIR PROGRAM..."; exit 2; }
prefix=$(mktemp -d)
shots=$(mktemp -d)
trap 'rm -rf "$prefix" "$shots"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
for f in bin/slate share/applications/slate.desktop share/man/man6/slate.6 share/doc/slate/copyright \
         libexec/slate/slate-window.so libexec/slate/slate-speech.so libexec/slate/slate-history.so libexec/slate/slate-classroom "${programs[@]/#/libexec/slate/}" \
         share/icons/hicolor/16x16/apps/slate.png share/icons/hicolor/32x32/apps/slate.png \
         share/icons/hicolor/48x48/apps/slate.png share/icons/hicolor/64x64/apps/slate.png \
         share/icons/hicolor/128x128/apps/slate.png share/icons/hicolor/256x256/apps/slate.png; do
  [ -e "$prefix/$f" ] || { echo "missing from the install: $f"; fail=1; }
done
for f in bin/menu "${programs[@]/#/bin/}"; do
  [ ! -e "$prefix/$f" ] || { echo "installed under a name that could clash: $f"; fail=1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/slate.desktop" || fail=1
else
  echo "desktop-file-validate not found: desktop entry not validated"
fi
for exe in "$prefix/bin/slate" "${programs[@]/#/$prefix/libexec/slate/}"; do
  "$exe" --help | grep -q -- "--headless" || { echo "$exe --help"; fail=1; }
  "$exe" --version | grep -q "^slate [0-9]" || { echo "$exe --version"; fail=1; }
  "$exe" --version | grep -q "GPL-3.0-or-later" || { echo "$exe --version names no licence"; fail=1; }
done
# The installed suite finds its window module and needs no SDL2 to start headless.
if ldd "$prefix/bin/slate" | grep -q SDL2; then echo "slate links SDL2 directly"; fail=1; fi
# Nor SQLite or libsodium: the history module and slate-classroom bring them when needed.
if ldd "$prefix/bin/slate" | grep -qE "sqlite|sodium"; then echo "slate links SQLite or libsodium directly"; fail=1; fi
# Nor espeak-ng: the window loads the speech module at the first sentence read aloud.
if ldd "$prefix/bin/slate" "$prefix/libexec/slate/slate-window.so" | grep -q espeak; then
  echo "slate or its window links espeak-ng directly"; fail=1
fi
# The teacher's commands and the history work from the install.
class=$(mktemp -d)
trap 'rm -rf "$prefix" "$shots" "$class"' EXIT
(cd "$class" && "$prefix/bin/slate" longquo --headless --name Anna --label Room --keys '42{ENTER}31086 333 ' >/dev/null 2>&1) || true
"$prefix/bin/slate" results --folder "$class" --csv - | grep -qx "Room,Anna,longquo,4,2,1,50" || { echo "slate results from the install"; fail=1; }
[ -s "$class/history.db" ] || { echo "no history kept by the installed suite"; fail=1; }
echo "a secret one" | "$prefix/bin/slate" passcode --folder "$class" >/dev/null || { echo "slate passcode from the install"; fail=1; }
"$src/scripts/screenshots.sh" "$build/bin" "$shots"
for png in "$src"/docs/screenshots/*.png; do
  [ "$(basename "$png")" = teacher.png ] && continue  # made in Chromium by scripts/teacher_screenshot.sh
  cmp -s "$png" "$shots/$(basename "$png")" || { echo "screenshot differs, run scripts/screenshots.sh: $(basename "$png")"; fail=1; }
done
# The class server's page is installed with it, once scripts/web.sh has built it.
if [ -f "$src/build-web/site/index.html" ] && [ ! -f "$prefix/share/slate/web/index.html" ]; then
  echo "missing from the install: share/slate/web (the class server's page)"; fail=1
fi
exit $fail
