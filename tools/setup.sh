# Shared by ./run and ./test: installs the Debian packages that are missing, then configures and builds.
# Sourced, not run.

ROTFANG_PACKAGES=(
  clang-19 libclang-rt-19-dev clang-format-19 mold ccache ninja-build cmake pkg-config
  libsdl2-dev libsdl2-image-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libbullet-dev libopenal-dev libfreetype-dev fonts-mplus libfyaml-dev nlohmann-json3-dev libsqlite3-dev
  libtbb-dev libglm-dev libfmt-dev libcurl4-openssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
)
ROTFANG_TEST_PACKAGES=(xvfb xauth xdotool imagemagick sqlite3 jq clang-tidy-19)

rotfang_install() {
  local wanted=("$@") missing=()
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
}

# rotfang_build PRESET DIR [TARGET...]: configures once, then builds the targets (all when none is named).
rotfang_build() {
  local preset="$1" dir="$2"; shift 2
  local targets=()
  for target in "$@"; do targets+=(--target "$target"); done
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/rotfang-ccache}"
  export CCACHE_SLOPPINESS="pch_defines,time_macros"
  export CCACHE_NOHASHDIR=1
  export CCACHE_BASEDIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null || return 1
  fi
  cmake --build "$dir" -j "${ROTFANG_JOBS:-$(nproc)}" "${targets[@]}" || return 1
}
