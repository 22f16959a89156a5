# Installs the Debian packages Slate needs, if any are missing. Sourced by ./run and ./test;
# everything it prints goes to standard error.
slate_packages_build="cmake ninja-build g++ pkg-config libsdl2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core"
slate_packages_test="clang libclang-rt-14-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool libxdamage-dev sox poppler-utils desktop-file-utils"

slate_missing() {
  local missing="" p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

slate_setup() {
  local missing
  missing=$(slate_missing "$@")
  [ -z "$missing" ] && return 0
  echo "slate: installing:$missing" >&2
  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "slate: these Debian packages are missing:$missing" >&2
      echo "slate: run as root, or install sudo, or install them yourself with apt-get." >&2
      return 1
    fi
  fi
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "slate: no apt-get here; install these packages yourself:$missing" >&2
    return 1
  fi
  # shellcheck disable=SC2086
  { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing; } >&2 ||
    { echo "slate: could not install:$missing" >&2; return 1; }
}

# slate_build DIR [CMAKE ARGS...]: configures once and builds, output to standard error.
slate_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$SLATE_ROOT" -B "$dir" -G Ninja "$@" >&2 || return 1
  fi
  cmake --build "$dir" >&2
}
