#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# monkey.sh EXECUTABLE SEED KEYS [ARGS...]: KEYS random keys of every kind after ARGS'
# scripted keys. Passes when the run ends normally (0) or waits for more keys (10): no
# crash, no sanitizer report, no hang (the headless clock stops a program that never
# looks for a key again).
exe=$1 seed=$2 keys=$3
shift 3
dir=$(mktemp -d)
cd "$dir" || exit 1
echo "monkey: $exe --seed $seed --monkey $keys $*"
"$exe" --headless --seed "$seed" --monkey "$keys" "$@"
status=$?
cd / && rm -rf "$dir"
[ "$status" = 0 ] || [ "$status" = 10 ] || { echo "monkey: exit status $status"; exit 1; }
