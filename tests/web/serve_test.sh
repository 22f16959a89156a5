#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/web/serve_test.sh: `./run --web PORT` refuses a port that is no port or is busy with
# one line and status 2, before it builds anything; a good port is said only once it is
# served. Builds nothing itself: a folder of one file is served.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
command -v python3 >/dev/null 2>&1 || { echo "skipped: no python3"; exit 77; }
work=$(mktemp -d)
holder="" server=""
# shellcheck disable=SC2317  # called by the trap below
cleanup() {
  local p
  for p in $holder $server; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }

# refused WHAT TEXT COMMAND...: COMMAND ends with status 2 and says one line on standard
# error, containing TEXT, and nothing on standard output. A port check that let a bad port
# through would start the build: the time limit and the one line catch that.
refused() {
  local what=$1 text=$2 status
  shift 2
  timeout 20 "$@" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" != 2 ] || [ "$(wc -l <"$work/err")" != 1 ] || [ -s "$work/out" ] || ! grep -qF -- "$text" "$work/err"; then
    fail "$what: status $status; standard error: $(head -c 500 "$work/err"); standard output: $(head -c 200 "$work/out")"
  fi
}

for port in 0 65536 99999999999 -1 +80 " 80" 8_0 abc; do
  refused "port '$port'" "is no port: give a number from 1 to 65535" "$root/scripts/web.sh" serve "$port"
done

# A port another program listens on: refused by the check before the build, and by the
# server itself (the port taken while the page was building).
python3 -c 'import socket, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
print(s.getsockname()[1], flush=True); time.sleep(600)' >"$work/held" &
holder=$!
for _ in $(seq 100); do [ -s "$work/held" ] && break; sleep 0.05; done
busy=$(cat "$work/held")
refused "busy port, checked" "port $busy is busy" "$root/scripts/web.sh" serve "$busy"
refused "busy port, served" "port $busy is busy" python3 "$root/web/serve.py" "$busy" "$work"

# A free port: the address is said once, and only when a request to it is answered at once.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir "$work/site" && echo "the page" >"$work/site/index.html"
python3 "$root/web/serve.py" "$port" "$work/site" >"$work/said" 2>"$work/log" &
server=$!
for _ in $(seq 100); do [ -s "$work/said" ] && break; sleep 0.05; done
said=$(cat "$work/said")
[ "$said" = "slate: Slate is at http://127.0.0.1:$port/ (Ctrl+C stops it)" ] || fail "a free port: said '$said'"
got=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode().strip())' \
  "http://127.0.0.1:$port/" 2>&1)
[ "$got" = "the page" ] || fail "a free port: the page was not served: $got"

[ "$failed" = 0 ] && echo "ok: bad and busy ports refused in one line, a free port served"
exit "$failed"
