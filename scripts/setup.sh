# shellcheck shell=bash
# Installs the Debian packages Slate needs, if any are missing. Sourced by ./run and ./test;
# everything it prints goes to standard error.

# The lists the sourcing scripts hand to slate_setup.
# shellcheck disable=SC2034
slate_packages_build=(cmake ninja-build g++ pkg-config libsdl2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
  libsqlite3-dev libsodium-dev libcpp-httplib-dev zlib1g-dev nlohmann-json3-dev)
# shellcheck disable=SC2034
slate_packages_test=(clang libclang-rt-14-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool libxdamage-dev sox
  poppler-utils desktop-file-utils)
# What .ci/run checks the sources with.
# shellcheck disable=SC2034
slate_packages_lint=(clang-format shellcheck)

# slate_missing PACKAGE...: the ones not installed, one a line.
slate_missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

slate_setup() {
  local -a missing
  mapfile -t missing < <(slate_missing "$@")
  [ "${#missing[@]}" = 0 ] && return 0
  echo "slate: installing: ${missing[*]}" >&2
  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "slate: these Debian packages are missing: ${missing[*]}" >&2
      echo "slate: run as root, or install sudo, or install them yourself with apt-get." >&2
      return 1
    fi
  fi
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "slate: no apt-get here; install these packages yourself: ${missing[*]}" >&2
    return 1
  fi
  local -a as_root=()
  [ -n "$sudo" ] && as_root=("$sudo")
  { "${as_root[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >&2 ||
    { echo "slate: could not install: ${missing[*]}" >&2; return 1; }
}

# slate_build DIR [CMAKE ARGS...]: configures (a tree already there takes the arguments
# again, so an option added later reaches it) and builds, output to standard error.
slate_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$SLATE_ROOT" -B "$dir" -G Ninja "$@" >&2 || return 1
  elif [ $# -gt 0 ]; then
    cmake -S "$SLATE_ROOT" -B "$dir" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" >&2
}

# slate_playwright: playwright-core, at the version tests/web/package-lock.json pins, in
# build-web/test-node/ (installed from npm when missing), to drive the system's Chromium;
# prints its node_modules folder.
slate_playwright() {
  local node_dir="$SLATE_ROOT/build-web/test-node" pins="$SLATE_ROOT/tests/web"
  mkdir -p "$node_dir"
  if ! cmp -s "$pins/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules/playwright-core" ]; then
    cp "$pins/package.json" "$pins/package-lock.json" "$node_dir/"
    (cd "$node_dir" && npm ci --no-audit --no-fund >&2) || return 1
  fi
  echo "$node_dir/node_modules"
}
