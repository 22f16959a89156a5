#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/packaging/build_lock_test.sh: slate_build, which ./run and ./test start with, over a
# one-file project. Twenty starts at the same moment on a new tree all succeed and configure
# it once; a start with nothing to build prints nothing and configures nothing; other
# arguments configure again; a program started after a build does not hold the tree's lock.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
for tool in cmake ninja flock cc; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }

mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(lockfixture C)
file(APPEND ${CMAKE_BINARY_DIR}/configured.log "${FLAVOUR}\n")
file(WRITE ${CMAKE_BINARY_DIR}/hello.c "int main(void) { return 0; }\n")
add_executable(hello ${CMAKE_BINARY_DIR}/hello.c)
CMAKE
tree=$work/tree
# start N ARG: one start as ./run makes it: build the tree, then run what it built.
start() {
  (
    SLATE_ROOT=$work/project
    # shellcheck source=scripts/setup.sh
    . "$root/scripts/setup.sh"
    slate_build "$tree" "-DFLAVOUR=$2" && "$tree/hello"
  ) >"$work/out$1" 2>"$work/err$1"
}

pids=()
for i in $(seq 1 20); do
  start "$i" plain &
  pids+=("$!")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || fail "start $((i + 1)) of 20 at once: status $?: $(head -c 300 "$work/err$((i + 1))")"
done
[ "$(grep -c . "$tree/configured.log")" = 1 ] || fail "20 starts configured the tree $(grep -c . "$tree/configured.log") times"

start again plain || fail "a start with nothing to build: status $?"
if [ -s "$work/erragain" ] || [ -s "$work/outagain" ]; then
  fail "a start with nothing to build said: $(head -c 300 "$work/erragain")"
fi
[ "$(grep -c . "$tree/configured.log")" = 1 ] || fail "a start with nothing to build configured the tree again"

start other spicy || fail "a start with other arguments: status $?"
[ "$(tail -1 "$tree/configured.log")" = spicy ] || fail "other arguments did not configure the tree again"

# A program that goes on running after its build (as ./run execs the suite) must not keep
# the lock: the next start would wait for it to end.
(
  SLATE_ROOT=$work/project
  # shellcheck source=scripts/setup.sh
  . "$root/scripts/setup.sh"
  slate_build "$tree" -DFLAVOUR=spicy && exec sleep 30
) >/dev/null 2>&1 &
runner=$!
sleep 1
if ! timeout 10 bash -c "$(declare -f start); work='$work' root='$root' tree='$tree'; start held spicy"; then
  fail "a start waited for a program that an earlier start left running"
fi
kill "$runner" 2>/dev/null
wait "$runner" 2>/dev/null

[ "$failed" = 0 ] && echo "ok: slate_build takes turns, configures once and keeps quiet"
exit "$failed"
