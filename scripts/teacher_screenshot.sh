#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/teacher_screenshot.sh BIN_DIR [OUT_DIR [REVIEW_DIR]]: the README's picture of the
# teacher's view (teacher.png): a class server on 127.0.0.1 over a made-up class of fixed
# lessons, opened with its passcode in headless Chromium. With REVIEW_DIR, also the view
# 768 px wide and its printout there (teacher-768.png, teacher-print.pdf and its page as
# teacher-print.png). Needs chromium and npm (playwright-core).
set -euo pipefail
bin=$(cd "${1:?usage: teacher_screenshot.sh BIN_DIR [OUT_DIR [REVIEW_DIR]]}" && pwd)
SLATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
. "$SLATE_ROOT/scripts/setup.sh"
out=${2:-$SLATE_ROOT/docs/screenshots}
review=${3:-}
mkdir -p "$out" ${review:+"$review"}
slate_setup chromium
command -v npm >/dev/null 2>&1 || slate_setup npm
chromium_bin=$(command -v chromium || command -v chromium-browser)
node_modules=$(slate_playwright)

work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/class" "$work/site"
echo '<!doctype html><title>Slate</title>' >"$work/site/index.html"  # the children's page is not in the picture
echo "apple tree 7" | "$bin/slate" passcode --folder "$work/class" >/dev/null
SLATE_WEB_DIR="$work/site" "$bin/slate" serve --bind 127.0.0.1 --port 0 --folder "$work/class" >"$work/out" 2>/dev/null &
server=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's|^Slate is at http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$work/out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "teacher_screenshot: the class server did not start" >&2; exit 1; }
NODE_PATH="$node_modules" timeout 120 node "$SLATE_ROOT/scripts/teacher_screenshot.js" "$chromium_bin" \
  "http://127.0.0.1:$port/" "apple tree 7" "$out/teacher.png" ${review:+"$review"}
if [ -n "$review" ]; then
  command -v pdftoppm >/dev/null 2>&1 || slate_setup poppler-utils
  pdftoppm -png -r 100 -singlefile "$review/teacher-print.pdf" "$review/teacher-print"
fi
