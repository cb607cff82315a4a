# shellcheck shell=bash
# What .ci/check-zip and .ci/check-installer share: a fresh Wine prefix on a private X server,
# aacube.exe's start-up under it, checked as a user would see it, and the reading of a program's
# version information.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

CI_EXPECTED_STARTUP="$AACUBE_ROOT/.ci/aacube-startup-windows.txt"
CI_XWINDOW="$AACUBE_ROOT/build-package/tools/aacube-xwindow"

# ci_fresh_wine NAME WORK: a private X server and a new Wine prefix in WORK/wine-prefix, with
# Wine's environment exported; both end with the script.
ci_fresh_wine() {
  local name=$1 work=$2 line
  while IFS= read -r line; do
    export "${line?}"
  done < <(aacube_wine_environment "$work")
  aacube_start_xvfb
  aacube_at_exit 'wineserver -k 2>/dev/null'
  local start=$SECONDS
  aacube_new_wine_prefix "$WINEPREFIX"
  echo "$name: fresh Wine prefix made in $((SECONDS - start)) s"
}

# ci_check_startup NAME PROGRAM WORK: runs PROGRAM (aacube.exe's Windows path) under Wine and
# presses ESC in its window. Fails unless it printed .ci/aacube-startup-windows.txt exactly, with
# the console's CR LF line ends, and ended with 0. Its standard error, freeglut's warning about
# the display's device context under Wine, is shown but not checked.
ci_check_startup() {
  local name=$1 program=$2 work=$3
  timeout 120 wine "$program" >"$work/stdout" 2>"$work/stderr" &
  local pid=$!
  # freeglut titles the window with argv[0], the Windows path Wine was given.
  if ! "$CI_XWINDOW" wait "$program" 60; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$name: no window of $program appeared; it printed:" >&2
    cat "$work/stdout" "$work/stderr" >&2
    return 1
  fi
  "$CI_XWINDOW" key "$program" Escape
  local status=0 failed=0
  wait "$pid" || status=$?
  wineserver -w
  if ((status != 0)); then
    echo "$name: $program ended with status $status on ESC" >&2
    failed=1
  fi
  if ! diff -u <(sed 's/$/\r/' "$CI_EXPECTED_STARTUP") "$work/stdout"; then
    echo "$name: $program's start-up output differs (above)" >&2
    failed=1
  fi
  if [ -s "$work/stderr" ]; then
    echo "$name: $program wrote to stderr (not checked):"
    tr -d '\r' <"$work/stderr" | sed 's/^/  /'
  fi
  ((failed == 0)) && echo "$name: $program printed its start-up output and ended with 0 on ESC"
  return "$failed"
}

# le32 HEX: the number of 8 hex digits in little-endian order.
le32() {
  echo $((16#${1:6:2}${1:4:2}${1:2:2}${1:0:2}))
}

# ci_file_version PROGRAM: the file version of PROGRAM's version information, as A.B.C.D.
ci_file_version() {
  local fixed file_ms file_ls
  fixed=$(wrestool -x --raw --type=16 "$1" | od -An -v -tx1 | tr -d ' \n')
  # VS_FIXEDFILEINFO starts with its signature, 0xFEEF04BD.
  fixed=${fixed#*bd04effe}
  file_ms=$(le32 "${fixed:8:8}") file_ls=$(le32 "${fixed:16:8}")
  echo "$((file_ms >> 16)).$((file_ms & 65535)).$((file_ls >> 16)).$((file_ls & 65535))"
}

# version_value PROGRAM KEY: KEY's value in the version information's strings (UTF-16, each key
# and value ended by NULs).
version_value() {
  wrestool -x --raw --type=16 "$1" | iconv -c -f UTF-16LE -t UTF-8 | tr -s '\0' '\n' |
    awk -v key="$2" 'found { print; exit } substr($0, length($0) - length(key) + 1) == key { found = 1 }'
}

# ci_check_manifest NAME PROGRAM: fails unless PROGRAM carries an application manifest as
# resource 1 of type 24 that is well-formed XML, runs it as its invoker, declares it per-monitor
# DPI-aware (dpiAwareness PerMonitorV2 first, and dpiAware true/pm, which older Windows reads as
# system-aware) and names Windows 10 and 11, 8.1, 8 and 7 as supported.
ci_check_manifest() {
  local name=$1 program=$2 manifest failed=0 value
  manifest=$(wrestool -x --raw --type=24 --name=1 "$program" 2>/dev/null)
  if [ -z "$manifest" ] || ! xmllint --noout - <<<"$manifest" 2>/dev/null; then
    echo "$name: $(basename "$program") has no well-formed application manifest (type 24, name 1)" >&2
    return 1
  fi
  # xpath VALUE-PATH: the text at the path, namespaces ignored.
  xpath() {
    xmllint --xpath "string($1)" - <<<"$manifest" 2>/dev/null
  }
  # Each path and the value it must have, after a "|".
  for pair in "//*[local-name()='dpiAwareness']|PerMonitorV2, PerMonitor" \
    "//*[local-name()='dpiAware']|true/pm" \
    "//*[local-name()='requestedExecutionLevel']/@level|asInvoker"; do
    value=$(xpath "${pair%%|*}")
    if [ "$value" != "${pair#*|}" ]; then
      echo "$name: $(basename "$program")'s manifest has \"$value\" at ${pair%%|*}, not \"${pair#*|}\"" >&2
      failed=1
    fi
  done
  local os ids
  ids=$(xmllint --xpath "//*[local-name()='supportedOS']/@Id" - <<<"$manifest" 2>/dev/null |
    sed 's/.*Id="\([^"]*\)".*/\1/')
  for os in 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
    4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 35138b9a-5d96-4fbd-8e2d-a2440225f93a; do
    if ! grep -qx "{$os}" <<<"$ids"; then
      echo "$name: $(basename "$program")'s manifest does not name the supported OS {$os}" >&2
      failed=1
    fi
  done
  ((failed == 0)) && echo "$name: $(basename "$program")'s manifest: per-monitor DPI-aware" \
    "(PerMonitorV2, true/pm), asInvoker, $(wc -l <<<"$ids") supported versions of Windows"
  return "$failed"
}
