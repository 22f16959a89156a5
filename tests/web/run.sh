#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/web/run.sh: builds the web page, serves it on 127.0.0.1 on a free port and drives
# it in headless Chromium (tests/web/page_test.js), then in Firefox and WebKitGTK
# (tests/web/browsers_test.js); first the key mapping's unit tests.
# Exit status: 0 all passed, 1 a test failed, 77 skipped (Chromium, emscripten or the
# npm package could not be had here). Firefox or WebKit missing skips its pass alone.
set -uo pipefail
SLATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/setup.sh
. "$SLATE_ROOT/scripts/setup.sh"
here="$SLATE_ROOT/tests/web"
out="$SLATE_ROOT/build-web"
skip() { echo "web tests skipped: $*" >&2; exit 77; }

slate_setup chromium emscripten libgtest-dev poppler-utils || skip "chromium, emscripten or poppler-utils cannot be installed"
command -v npm >/dev/null 2>&1 || slate_setup npm || skip "npm cannot be installed"
slate_setup "${slate_packages_browsers[@]}" || echo "web tests: Firefox or WebKitWebDriver cannot be installed" >&2
firefox_bin=$(command -v firefox-esr || command -v firefox || true)
webkit_driver=$(command -v WebKitWebDriver || true)
# WebKitWebDriver starts this browser; its folder is the library's, by architecture.
webkit_browser=$(find /usr/lib/*/webkit2gtk-4.1 -maxdepth 1 -name MiniBrowser 2>/dev/null | head -1)
chromium_bin=$(command -v chromium || command -v chromium-browser) || skip "no chromium on the PATH"

"$SLATE_ROOT/scripts/web.sh" build || { echo "web tests: the page did not build" >&2; exit 1; }

# The desktop's side of the comparisons: the suite (for a reference print run, and the
# class server the page records through) and its page layout of a printer stream.
native="$out/native"
ninja -C "$native" slate slate-classroom slate_printer slate_common >&2 || exit 1
mkdir -p "$out/tests"
# The printer's layout reads UTF-8 with common/'s routines: the common library follows it.
# shellcheck disable=SC2046
g++ -std=c++20 -O1 -I"$SLATE_ROOT" "$here/layout_dump.cpp" "$native/platform/printer/libslate_printer.a" \
  "$native/common/libslate_common.a" $(pkg-config --libs cairo freetype2) -o "$out/tests/layout_dump" || exit 1
g++ -std=c++20 -O1 -Wall -Wextra -I"$SLATE_ROOT" "$here/web_keys_test.cpp" "$SLATE_ROOT/platform/web/web_keys.cpp" \
  "$SLATE_ROOT/common/utf8.cpp" \
  -lgtest -lgtest_main -pthread -o "$out/tests/web_keys_test" || exit 1

# playwright-core drives the system's Chromium; it is installed beside the build, not in
# the source tree.
node_modules=$(slate_playwright) || skip "playwright-core cannot be installed from npm"

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passed=0 failed=0
echo "== key mapping" >&2
if "$out/tests/web_keys_test"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$out/site" "$port" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

echo "== the page in headless Chromium (http://127.0.0.1:$port/)" >&2
log="$work/page.log"
(cd "$work" && SLATE_CHROMIUM="$chromium_bin" SLATE_LAYOUT_DUMP="$out/tests/layout_dump" \
  SLATE_DESKTOP="$native/bin/slate" SLATE_SERVER="$native/bin/slate" SLATE_WEB_DIR="$out/site" \
  SLATE_WORK="$work" SLATE_PROGRAMS="$native/programs.txt" NODE_PATH="$node_modules" \
  timeout 300 node "$here/page_test.js" "http://127.0.0.1:$port/") | tee "$log"
line=$(grep -E '^page: [0-9]+ passed, [0-9]+ failed' "$log" | tail -1)
if [ -n "$line" ]; then
  passed=$((passed + $(sed -E 's/page: ([0-9]+) passed.*/\1/' <<<"$line")))
  failed=$((failed + $(sed -E 's/.* ([0-9]+) failed/\1/' <<<"$line")))
else
  failed=$((failed + 1))
fi

# The same page in the other browsers a school has; each pass says why when it is skipped.
echo "== the page in Firefox and WebKit" >&2
log="$work/browsers.log"
started=$(date +%s)
(cd "$work" && SLATE_FIREFOX="$firefox_bin" SLATE_WEBKIT_DRIVER="${webkit_browser:+$webkit_driver}" \
  SLATE_WEBKIT_BROWSER="$webkit_browser" SLATE_WORK="$work" \
  timeout 300 node "$here/browsers_test.js" "http://127.0.0.1:$port/") | tee "$log"
echo "web tests: Firefox and WebKit took $(($(date +%s) - started)) s" >&2
line=$(grep -E '^browsers: [0-9]+ passed, [0-9]+ failed' "$log" | tail -1)
if [ -n "$line" ]; then
  passed=$((passed + $(sed -E 's/browsers: ([0-9]+) passed.*/\1/' <<<"$line")))
  failed=$((failed + $(sed -E 's/.* ([0-9]+) failed/\1/' <<<"$line")))
else
  failed=$((failed + 1))
fi
echo "web: $passed passed, $failed failed"
[ "$failed" = 0 ]
