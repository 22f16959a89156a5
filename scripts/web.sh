#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/web.sh build|serve [PORT]: Slate as a web page.
#   build   sets up what is missing (emscripten and the native build's packages), then
#           builds the page into build-web/site/ (index.html, slate.css, slate.js,
#           slate.wasm, each language's lang/LANG.bin, the read-aloud voice in speech/):
#           static files that any web server can serve.
#   serve   builds, then serves build-web/site/ on http://127.0.0.1:PORT/ (8080 unless
#           given) until stopped with Ctrl+C; a PORT that is no port or is busy ends it
#           with one line and status 2.
# Works from any folder; everything it builds lands in build-web/ of the repository.
set -euo pipefail
SLATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
. "$SLATE_ROOT/scripts/setup.sh"

web_out="$SLATE_ROOT/build-web"
# emcc runs on node and looks for its node modules (acorn) here on Debian.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

web_build() {
  # The native tree packs the artwork with the host tool and lists every source with its
  # flags; no window, tests or benchmarks are needed for that.
  slate_setup "${slate_packages_build[@]}" emscripten python3 python3-fonttools || return 1
  local native="$web_out/native"
  if [ ! -f "$native/build.ninja" ]; then
    cmake -S "$SLATE_ROOT" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSLATE_WINDOW=OFF -DSLATE_TESTS=OFF -DSLATE_BENCH=OFF >&2 || return 1
  fi
  python3 "$SLATE_ROOT/web/build.py" "$SLATE_ROOT" "$native" "$web_out" || return 1
  # The read-aloud voice, apart from the page: fetched only when speech is switched on.
  "$SLATE_ROOT/scripts/speech.sh" "$web_out/site" || return 1
}

case "${1:-}" in
  build)
    web_build
    echo "slate: the page is in $web_out/site/" >&2
    ;;
  serve)
    port=${2:-8080}
    # A port that is no port or is taken is said before the long build, where Python is
    # there to check it; serving checks it again.
    if command -v python3 >/dev/null 2>&1; then
      python3 "$SLATE_ROOT/web/serve.py" "$port" --check || exit 2
    fi
    web_build
    exec python3 "$SLATE_ROOT/web/serve.py" "$port" "$web_out/site"
    ;;
  *)
    echo "usage: scripts/web.sh build | serve [PORT]" >&2
    exit 2
    ;;
esac
