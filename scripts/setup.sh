# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Installs the Debian packages Slate needs, if any are missing. Sourced by ./run and ./test;
# everything it prints goes to standard error.

# The lists the sourcing scripts hand to slate_setup.
# shellcheck disable=SC2034
slate_packages_build=(cmake ninja-build g++ pkg-config libsdl2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
  fonts-dejavu-extra libespeak-ng-dev espeak-ng-data
  libsqlite3-dev libsodium-dev libcpp-httplib-dev zlib1g-dev nlohmann-json3-dev gettext)
# shellcheck disable=SC2034
slate_packages_test=(clang libclang-rt-14-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils libxdamage-dev
  sox poppler-utils desktop-file-utils)
# The browsers the page is tested in besides Chromium: Firefox (WebDriver BiDi) and WebKitGTK
# (WebKitWebDriver, which starts its MiniBrowser in a window, on an Xvfb server).
# shellcheck disable=SC2034
slate_packages_browsers=(firefox-esr webkit2gtk-driver xvfb)
# What .ci/run checks the sources with.
# shellcheck disable=SC2034
slate_packages_lint=(clang-format shellcheck)

# slate_missing PACKAGE...: the ones not installed, one a line (one dpkg-query for all of them:
# a start checks its packages every time, and one query per package cost 160 ms).
slate_missing() {
  [ $# = 0 ] && return 0
  local listed
  listed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "$@" 2>/dev/null || true)
  listed=$'\n'$listed$'\n'
  local p
  for p in "$@"; do
    [[ $listed == *$'\n'"ii  $p"$'\n'* ]] || echo "$p"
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
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
      -o DPkg::Lock::Timeout=600 "${missing[@]}"; } >&2 ||
    { echo "slate: could not install: ${missing[*]}" >&2; return 1; }
}

# slate_configured DIR [CMAKE ARGS...]: DIR was configured from this tree with exactly these
# arguments (the stamp slate_build leaves), so its packages were there then.
slate_configured() {
  local dir=$1 wanted stamp
  shift
  [ -f "$dir/build.ninja" ] && [ -f "$dir/slate-configured" ] || return 1
  printf -v wanted '%s\n' "$SLATE_ROOT" "$@"
  IFS= read -r -d '' stamp <"$dir/slate-configured" || true
  [ "$stamp" = "$wanted" ]
}

# slate_build DIR [CMAKE ARGS...]: configures DIR when it is new or was configured with other
# arguments, then builds it; output to standard error, none at all when there is nothing to
# build. Calls on one tree take turns (a lock in it), so two starts at the same moment neither
# race on the configuration nor build twice; the lock is let go before the caller goes on, so
# a program it then starts does not hold it.
slate_build() {
  local dir=$1 lock status=0
  shift
  [ -d "$dir" ] || mkdir -p "$dir" || return 1
  exec {lock}>"$dir/slate-build.lock" || return 1
  flock "$lock" || { exec {lock}>&-; return 1; }
  if ! slate_configured "$dir" "$@"; then
    rm -f "$dir/slate-configured"
    if cmake -S "$SLATE_ROOT" -B "$dir" -G Ninja "$@" >&2; then
      printf '%s\n' "$SLATE_ROOT" "$@" >"$dir/slate-configured"
    else
      status=1
    fi
  fi
  # A dry run is as quick as ninja's own check and says whether there is anything to build.
  if [ "$status" = 0 ] && [ "$(cd "$dir" && ninja -n 2>&1)" != "ninja: no work to do." ]; then
    (cd "$dir" && ninja) >&2 || status=1
  fi
  exec {lock}>&-
  return "$status"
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
