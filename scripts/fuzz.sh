#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/fuzz.sh SECONDS: builds the libFuzzer targets with clang and runs each for
# SECONDS over its corpus (tests/fuzz/corpus/TARGET, copied so the tree stays clean).
# Inputs that ever found a fault are kept in the corpus as regression cases.
set -euo pipefail
SLATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-10}
dir="$SLATE_ROOT/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$SLATE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSLATE_FUZZ=ON -DSLATE_WINDOW=OFF -DSLATE_TESTS=OFF -DSLATE_BENCH=OFF >&2
fi
targets=(key_notation tune format records art)
cmake --build "$dir" --target "${targets[@]/#/fuzz_}" >&2
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  mkdir -p "$work"
  cp -n "$SLATE_ROOT/tests/fuzz/corpus/$t/"* "$work/" 2>/dev/null || true
  echo "== fuzz $t for ${seconds}s" >&2
  (cd "$dir" && "./bin/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 "$work" 2>&1 |
    grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|crash-' >&2) || { echo "fuzz $t FAILED" >&2; exit 1; }
done
