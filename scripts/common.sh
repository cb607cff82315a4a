# Shared by scripts/run and scripts/test: install what the build needs, configure and build, and
# run a private X server when there is no display to use.

AACUBE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

AACUBE_PACKAGES=(
  g++ cmake make pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libopengl-dev libgl1-mesa-dri libglx-mesa0
  libgtest-dev libx11-dev libxtst-dev libpng-dev
  xvfb xauth x11-xkb-utils xkb-data x11-utils
  mandoc man-db cmark-gfm
)

# What the Windows cross build needs besides cmake and make: the compiler, Wine to run what it
# builds, and the sources of freeglut (through apt-get source, unpacked by dpkg-source) and of
# GoogleTest.
AACUBE_WINDOWS_PACKAGES=(
  cmake make g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev googletest
)

# Mesa's zink, OpenGL over Vulkan, and lavapipe, Mesa's Vulkan rasteriser, for it to run on.
AACUBE_ZINK_PACKAGES=(libgl1-mesa-dri mesa-vulkan-drivers)

# aacube_install_packages PACKAGE...: installs the missing ones when root; otherwise prints the
# one apt command that would and exits.
aacube_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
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
  # CI runs some of the project's scripts side by side; apt takes one install at a time, so they
  # take turns.
  (
    flock 9
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  ) 9>"${TMPDIR:-/tmp}/aacube-apt.lock"
}

# aacube_install_dependencies [PACKAGE...]: the build's packages and those given.
aacube_install_dependencies() {
  aacube_install_packages "${AACUBE_PACKAGES[@]}" "$@"
}

# What every script configures its build folder with, before its own options: build/ is then
# configured alike whichever script comes first, and scripts/run then scripts/test (or the other
# way round) compile each object once. Line tables only (-g1) in the default RelWithDebInfo build:
# failures and sanitizer reports keep their files and lines, and the suite compiles a quarter
# faster than with full debug information.
AACUBE_CMAKE_OPTIONS=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

# aacube_configure BUILD_DIR [cmake options...]
aacube_configure() {
  local dir=$1
  shift
  cmake -S "$AACUBE_ROOT" -B "$dir" "${AACUBE_CMAKE_OPTIONS[@]}" "$@" >/dev/null
}

# aacube_build BUILD_DIR [cmake options...]: configures and builds everything.
aacube_build() {
  aacube_configure "$@"
  cmake --build "$1" -j "$(nproc)"
}

# aacube_build_targets BUILD_DIR TARGET...: configures as aacube_build does, with no options of
# its own, and builds the targets and what they need only.
aacube_build_targets() {
  local dir=$1
  shift
  aacube_configure "$dir"
  cmake --build "$dir" -j "$(nproc)" --target "$@"
}

AACUBE_WINDOWS_TOOLCHAIN="$AACUBE_ROOT/cmake/mingw-w64-x86_64.cmake"

# aacube_logged LOG COMMAND...: runs the command with its output in LOG, shown only on failure.
aacube_logged() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    cat "$log" >&2
    return 1
  fi
}

# The archives the machine installs packages from, as deb-src lines.
aacube_deb_sources() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    sort -u | sed 's/^/deb-src /'
}

# aacube_source_apt DEPS_DIR: sets AACUBE_SOURCE_APT to the options that make apt-get read a
# deb-src list of its own inside DEPS_DIR (the same archives the machine installs from), so that
# apt-get source works while the machine's apt configuration stays as it is; updates that list's
# indexes once per call.
aacube_source_apt() {
  local apt_dir="$1/apt"
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  aacube_deb_sources >"$apt_dir/sources.list"
  if [ ! -s "$apt_dir/sources.list" ] && [ "$(id -u)" -eq 0 ]; then
    # apt names its archives only once it has read their package lists. The Windows build's
    # sources are fetched side by side, and apt updates its lists one at a time.
    (
      flock 9
      apt-get update -qq
    ) 9>"${TMPDIR:-/tmp}/aacube-apt.lock"
    aacube_deb_sources >"$apt_dir/sources.list"
  fi
  if [ ! -s "$apt_dir/sources.list" ]; then
    echo "apt knows no package archive yet; run: sudo apt-get update" >&2
    return 1
  fi
  AACUBE_SOURCE_APT=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root
  )
  apt-get "${AACUBE_SOURCE_APT[@]}" -qq update
}

# aacube_windows_freeglut DEPS_DIR: freeglut from Debian's source package, built static for
# Windows and installed into DEPS_DIR/prefix, once, with its COPYING in
# DEPS_DIR/prefix/share/licenses/freeglut (the Windows packages ship it, as freeglut's licence
# asks) and the source package's name and version beside it, in SOURCE.
aacube_windows_freeglut() {
  local deps=$1
  [ -e "$deps/prefix/.freeglut-installed" ] && [ -e "$deps/prefix/share/licenses/freeglut/COPYING" ] &&
    [ -e "$deps/prefix/share/licenses/freeglut/SOURCE" ] && return 0
  rm -rf "$deps/freeglut"
  mkdir -p "$deps/freeglut"
  aacube_source_apt "$deps/freeglut"
  (cd "$deps/freeglut" && apt-get "${AACUBE_SOURCE_APT[@]}" -qq source freeglut >/dev/null)
  local source
  source=$(find "$deps/freeglut" -mindepth 1 -maxdepth 1 -type d -name 'freeglut-*' | head -n 1)
  local log="$deps/freeglut/build.log"
  aacube_logged "$log" cmake -S "$source" -B "$deps/freeglut/build" \
    -DCMAKE_TOOLCHAIN_FILE="$AACUBE_WINDOWS_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DFREEGLUT_BUILD_SHARED_LIBS=OFF \
    -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_REPLACE_GLUT=ON -DFREEGLUT_BUILD_DEMOS=OFF
  aacube_logged "$log" cmake --build "$deps/freeglut/build" -j "$(nproc)" --target install
  mkdir -p "$deps/prefix/share/licenses/freeglut"
  cp "$source/COPYING" "$deps/prefix/share/licenses/freeglut/COPYING"
  echo "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Source)" \
    "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)" \
    >"$deps/prefix/share/licenses/freeglut/SOURCE"
  touch "$deps/prefix/.freeglut-installed"
}

# aacube_mingw_library_package LIBRARY: the installed package that holds the MinGW-w64 compiler's
# LIBRARY (libstdc++.a, libwinpthread.a).
aacube_mingw_library_package() {
  local path
  path=$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")")
  dpkg-query -S "$path" | sed 's/:.*//; s/,.*//'
}

# aacube_windows_toolchain_licenses DEPS_DIR: the licence texts of what MinGW-w64 links into
# every program statically, from the sources of the very packages that installed the libraries,
# into DEPS_DIR/prefix/share/licenses, once, each folder with a SOURCE file that names the source
# package and its version:
#   mingw-w64/COPYING.MinGW-w64-runtime.txt   the run-time's notices, written for programs linked
#                                             statically with it
#   mingw-w64/winpthreads-COPYING             winpthreads' licence
#   gcc/COPYING.RUNTIME, gcc/COPYING3         GCC's run-time library exception and the GPL it
#                                             refers to, for libstdc++, libgcc and libssp
# The MinGW-w64 sources come from apt-get source; GCC's from Debian's gcc-N-source package, the
# sources that the cross compiler names in its Built-Using field (the source package's own files
# are not kept in the security archive's pool).
aacube_windows_toolchain_licenses() {
  local deps=$1
  local licenses="$deps/prefix/share/licenses"
  [ -e "$deps/prefix/.toolchain-licenses-installed" ] && return 0
  local work="$deps/toolchain-sources"
  rm -rf "$work" "$licenses/mingw-w64" "$licenses/gcc"
  mkdir -p "$work" "$licenses/mingw-w64" "$licenses/gcc"
  local log="$deps/toolchain-licenses.log"
  rm -f "$log"

  local source
  source=$(dpkg-query -W -f='${source:Package}=${source:Version}' \
    "$(aacube_mingw_library_package libwinpthread.a)")
  aacube_source_apt "$work"
  (cd "$work" &&
    aacube_logged "$log" apt-get "${AACUBE_SOURCE_APT[@]}" -q --download-only source "$source")
  local tarball
  tarball=$(find "$work" -maxdepth 1 -name "${source%%=*}_*.orig.tar.*" ! -name '*.asc' | head -n 1)
  mkdir -p "$work/mingw-w64"
  tar -xf "$tarball" -C "$work/mingw-w64" --strip-components=1 --wildcards \
    '*/COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt' \
    '*/mingw-w64-libraries/winpthreads/COPYING'
  cp "$work/mingw-w64/COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt" "$licenses/mingw-w64/"
  cp "$work/mingw-w64/mingw-w64-libraries/winpthreads/COPYING" \
    "$licenses/mingw-w64/winpthreads-COPYING"
  echo "${source/=/ }" >"$licenses/mingw-w64/SOURCE"

  # "gcc-12 (= 12.2.0-14+deb12u1)"
  local built_using gcc gcc_version
  built_using=$(dpkg-query -W -f='${Built-Using}' "$(aacube_mingw_library_package libstdc++.a)")
  gcc=$(sed -n 's/^\(gcc-[0-9]*\) (= \([^)]*\)).*/\1/p' <<<"$built_using")
  gcc_version=$(sed -n 's/^\(gcc-[0-9]*\) (= \([^)]*\)).*/\2/p' <<<"$built_using")
  # The compiler's own version is only its major one ("12-posix", and __GNUC_MINOR__ is 0).
  local major
  major=$(x86_64-w64-mingw32-g++-posix -dumpversion | sed 's/[^0-9].*//')
  if [ "$gcc" != "gcc-$major" ]; then
    echo "The GCC $major cross compiler names other sources than gcc-$major" \
      "(Built-Using: $built_using)" >&2
    return 1
  fi
  (cd "$work" && aacube_logged "$log" apt-get -q download "$gcc-source=$gcc_version")
  local tarball
  tarball=$(dpkg-deb -c "$work/$gcc-source_"*.deb |
    grep -o "\./usr/src/$gcc/gcc-$major\.[^/ ]*\.tar\.xz$" | head -n 1)
  mkdir -p "$work/gcc"
  dpkg-deb --fsys-tarfile "$work/$gcc-source_"*.deb | tar -xO "$tarball" |
    tar -xJ -C "$work/gcc" --strip-components=1 --wildcards '*/COPYING.RUNTIME' '*/COPYING3'
  if [ ! -s "$work/gcc/COPYING.RUNTIME" ] || [ ! -s "$work/gcc/COPYING3" ]; then
    echo "No GCC $major sources in $gcc-source $gcc_version" >&2
    return 1
  fi
  cp "$work/gcc/COPYING.RUNTIME" "$work/gcc/COPYING3" "$licenses/gcc/"
  echo "$gcc $gcc_version" >"$licenses/gcc/SOURCE"
  rm -rf "$work"
  touch "$deps/prefix/.toolchain-licenses-installed"
}

# aacube_windows_googletest DEPS_DIR: GoogleTest from the sources Debian's googletest package
# installs, built for Windows into DEPS_DIR/prefix, once.
aacube_windows_googletest() {
  local deps=$1
  [ -e "$deps/prefix/.googletest-installed" ] && return 0
  mkdir -p "$deps/googletest"
  local log="$deps/googletest/build.log"
  aacube_logged "$log" cmake -S /usr/src/googletest -B "$deps/googletest" \
    -DCMAKE_TOOLCHAIN_FILE="$AACUBE_WINDOWS_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
  aacube_logged "$log" cmake --build "$deps/googletest" -j "$(nproc)" --target install
  touch "$deps/prefix/.googletest-installed"
}

# aacube_wine_environment BUILD_DIR: the environment the build folder's Windows programs run in
# under Wine, one NAME=value a line: a Wine prefix of the build folder's own, Wine's own messages
# off, and no offer to install Mono or Gecko (nothing here needs them, and nobody is there to
# answer).
aacube_wine_environment() {
  echo "WINEPREFIX=$1/wine-prefix"
  echo "WINEDEBUG=-all"
  echo "WINEDLLOVERRIDES=mscoree,mshtml="
}

# The Windows builds of freeglut and GoogleTest, made once for every Windows build folder: the
# tests' and the packages' build-windows/, and any other folder given to aacube_build_windows,
# take them from here.
AACUBE_WINDOWS_DEPS="$AACUBE_ROOT/build-windows-deps"

# aacube_build_windows BUILD_DIR [cmake options...]: cross-builds aacube for Windows with
# MinGW-w64, with freeglut and GoogleTest from AACUBE_WINDOWS_DEPS. ctest runs the build's tests
# under Wine.
aacube_build_windows() {
  local dir=$1
  shift
  aacube_install_packages "${AACUBE_WINDOWS_PACKAGES[@]}"
  mkdir -p "$dir" "$AACUBE_WINDOWS_DEPS"
  dir=$(cd "$dir" && pwd)
  # One script at a time builds them; another waits, then finds them built.
  local lock
  exec {lock}>"$AACUBE_WINDOWS_DEPS/.lock"
  flock "$lock"
  # Made side by side: the licence texts wait mostly on the network, GoogleTest is one large
  # source for one core, and so is most of setting a Wine prefix up; freeglut's build takes the
  # rest. The build runs aacube.exe --help in the build folder's prefix
  # (cmake/WindowsPackaging.cmake).
  local jobs=() job failed=0
  aacube_windows_freeglut "$AACUBE_WINDOWS_DEPS" &
  jobs+=($!)
  aacube_windows_toolchain_licenses "$AACUBE_WINDOWS_DEPS" &
  jobs+=($!)
  # GoogleTest only for a build with its tests.
  case " $* " in
    *" -DBUILD_TESTING=OFF "*) ;;
    *) aacube_windows_googletest "$AACUBE_WINDOWS_DEPS" & jobs+=($!) ;;
  esac
  if [ ! -e "$dir/wine-prefix/system.reg" ]; then
    aacube_new_wine_prefix "$dir/wine-prefix" &
    jobs+=($!)
  fi
  for job in "${jobs[@]}"; do
    wait "$job" || failed=1
  done
  exec {lock}>&-
  ((failed == 0)) || return 1
  local emulator
  emulator="env;$(aacube_wine_environment "$dir" | paste -sd ';');$(command -v wine)"
  cmake -S "$AACUBE_ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$AACUBE_WINDOWS_TOOLCHAIN" \
    -DAACUBE_WINDOWS_PREFIX="$AACUBE_WINDOWS_DEPS/prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# aacube_at_exit COMMAND: runs COMMAND when the script exits, however it ends (an error, Ctrl+C),
# after the commands registered later. One EXIT trap runs them all.
AACUBE_EXIT_COMMANDS=()
aacube_at_exit() {
  AACUBE_EXIT_COMMANDS+=("$1")
  trap aacube_run_exit_commands EXIT
}

aacube_run_exit_commands() {
  local i
  for ((i = ${#AACUBE_EXIT_COMMANDS[@]} - 1; i >= 0; i--)); do
    eval "${AACUBE_EXIT_COMMANDS[i]}" || true
  done
}

# aacube_new_wine_prefix PREFIX: makes PREFIX a new Wine prefix, a copy of one that wineboot --init
# made in AACUBE_WINDOWS_DEPS and nothing has run in since. Setting a prefix up keeps two cores busy
# for most of ten seconds, its copy takes under a second, and CI needs four: the test lanes' two,
# and the fresh ones the package checks install into. wineboot's own status is not the prefix's:
# it has ended with 1 on a loaded machine, with the prefix made. What the prefix lacks, the tests
# that use it say.
aacube_new_wine_prefix() {
  local prefix=$1 template="$AACUBE_WINDOWS_DEPS/wine-prefix"
  mkdir -p "$AACUBE_WINDOWS_DEPS"
  # One script at a time makes it; another waits, then copies it.
  local lock
  exec {lock}>"$AACUBE_WINDOWS_DEPS/.wine-prefix.lock"
  flock "$lock"
  if [ ! -e "$template/.made" ]; then
    rm -rf "$template"
    (
      while IFS= read -r line; do
        export "${line?}"
      done < <(aacube_wine_environment "$AACUBE_WINDOWS_DEPS")
      wineboot --init </dev/null >/dev/null 2>&1 || echo "wineboot --init ended with $? for $WINEPREFIX" >&2
      # Its registry is on disk once its server has ended.
      wineserver --wait || true
    )
    touch "$template/.made"
  fi
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  cp -a "$template" "$prefix"
  rm -f "$prefix/.made"
  exec {lock}>&-
}

# aacube_start_wine BUILD_DIR: exports the Wine environment of the build folder and starts Wine
# there, setting the prefix up on its first start, which takes a while. Needs the X server.
aacube_start_wine() {
  local line
  while IFS= read -r line; do
    export "${line?}"
  done < <(aacube_wine_environment "$(cd "$1" && pwd)")
  aacube_start_wine_server "$WINEPREFIX"
}

# aacube_start_wine_server PREFIX: sets the Wine prefix up on its first start, then keeps one Wine
# server and one set of Wine's own services running for it until the script exits, started here
# rather than by the first test, whose output they would hold open.
aacube_start_wine_server() {
  local prefix=$1
  [ -e "$prefix/system.reg" ] || aacube_new_wine_prefix "$prefix"
  WINEPREFIX=$prefix wineserver --persistent
  aacube_at_exit "WINEPREFIX=$(printf '%q' "$prefix") wineserver --kill 2>/dev/null"
  WINEPREFIX=$prefix wineboot </dev/null >/dev/null 2>&1 ||
    echo "wineboot ended with $? for $prefix" >&2
}

# aacube_use_zink: makes Mesa's GL in this script and its children zink over lavapipe: the
# lavapipe ICD file of the installed mesa-vulkan-drivers, whatever the architecture, and a private
# XDG_RUNTIME_DIR (without one the Vulkan side writes an error line to standard error at every
# start), removed when the script exits. Needs AACUBE_ZINK_PACKAGES.
aacube_use_zink() {
  local icd
  icd=$(dpkg -L "mesa-vulkan-drivers:$(dpkg --print-architecture)" 2>/dev/null |
    grep -m 1 '/lvp_icd\.[^/]*\.json$' || true)
  if [ -z "$icd" ] || [ ! -f "$icd" ]; then
    echo "lavapipe's ICD file is missing: install mesa-vulkan-drivers" >&2
    exit 1
  fi
  export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=zink VK_ICD_FILENAMES=$icd
  AACUBE_RUNTIME_DIR=$(mktemp -d)
  aacube_at_exit 'rm -rf "$AACUBE_RUNTIME_DIR"'
  chmod 700 "$AACUBE_RUNTIME_DIR"
  export XDG_RUNTIME_DIR=$AACUBE_RUNTIME_DIR
}

# Starts Xvfb on a free display, exports DISPLAY and stops the server when the script exits.
aacube_start_xvfb() {
  local number_file
  number_file=$(mktemp)
  # -noreset: by default the server resets when its last client leaves, and refuses the clients
  # that connect meanwhile; tests come and go all the time.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  AACUBE_XVFB_PID=$!
  aacube_at_exit 'kill "$AACUBE_XVFB_PID" 2>/dev/null; wait "$AACUBE_XVFB_PID" 2>/dev/null'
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

# aacube_run_on_private_server PROGRAM XWINDOW SCREENSHOT [ARGS...]
# Runs PROGRAM with ARGS on a private X server for about three seconds once its window is shown,
# saves a picture of the window to SCREENSHOT (with the window tool XWINDOW), closes the window and
# prints what the program wrote. Returns the program's status, or 1 when the window does not
# appear. However the script ends (Ctrl+C too), the program and its output file go with it.
aacube_run_on_private_server() {
  local program=$1 xwindow=$2 screenshot=$3
  shift 3
  aacube_start_xvfb
  AACUBE_CONSOLE=$(mktemp)
  aacube_at_exit 'rm -f "$AACUBE_CONSOLE"'
  "$program" "$@" >"$AACUBE_CONSOLE" 2>&1 &
  AACUBE_PROGRAM_PID=$!
  # Waited for as well, so that it is gone, not left for the system to reap, when the script ends.
  aacube_at_exit '[ -z "$AACUBE_PROGRAM_PID" ] ||
    { kill "$AACUBE_PROGRAM_PID" 2>/dev/null; wait "$AACUBE_PROGRAM_PID" 2>/dev/null; }'
  # A second at a time, so that a program that has already ended is not waited for.
  local waited=0
  until "$xwindow" wait "$program" 1 2>/dev/null; do
    waited=$((waited + 1))
    if ((waited >= 30)) || ! kill -0 "$AACUBE_PROGRAM_PID" 2>/dev/null; then
      echo "The window did not appear. The program printed:"
      cat "$AACUBE_CONSOLE"
      return 1
    fi
  done
  sleep 3
  "$xwindow" shot "$program" "$screenshot"
  "$xwindow" close "$program"
  local status=0
  wait "$AACUBE_PROGRAM_PID" || status=$?
  AACUBE_PROGRAM_PID=
  echo "---- aacube printed ----"
  cat "$AACUBE_CONSOLE"
  echo "------------------------"
  echo "aacube exited with status $status; screenshot: $screenshot"
  return "$status"
}
