# Shared by scripts/run and scripts/test: install what the build needs, configure and build, and
# run a private X server when there is no display to use.

AACUBE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

AACUBE_PACKAGES=(
  g++ cmake make pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libopengl-dev libgl1-mesa-dri libglx-mesa0
  libgtest-dev libx11-dev libxtst-dev libpng-dev
  xvfb xauth x11-xkb-utils xkb-data
)

aacube_install_dependencies() {
  local missing=()
  local package
  for package in "${AACUBE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "aacube needs these packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# aacube_build BUILD_DIR [cmake options...]
aacube_build() {
  local dir=$1
  shift
  cmake -S "$AACUBE_ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# Starts Xvfb on a free display, exports DISPLAY and stops the server when the script exits.
aacube_start_xvfb() {
  local number_file
  number_file=$(mktemp)
  # -noreset: by default the server resets when its last client leaves, and refuses the clients
  # that connect meanwhile; tests come and go all the time.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  AACUBE_XVFB_PID=$!
  trap 'kill "$AACUBE_XVFB_PID" 2>/dev/null; wait "$AACUBE_XVFB_PID" 2>/dev/null' EXIT
  local tries=0
  while [ ! -s "$number_file" ] && ((tries < 100)); do
    sleep 0.1
    tries=$((tries + 1))
  done
  if [ ! -s "$number_file" ]; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
}
