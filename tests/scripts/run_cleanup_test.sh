#!/usr/bin/env bash
# scripts/run without a display, however the run ends: it leaves no temporary file and no process
# behind.
#
#   run_cleanup_test.sh COMMON_SH XWINDOW PROGRAM CASE
#
# CASE: completes (the real program, shown and closed), no-window (a program that ends without a
# window), interrupted-waiting (Ctrl+C while the window has not appeared), interrupted-showing
# (Ctrl+C while the real program's window is shown).
set -euo pipefail
common=$1 xwindow=$2 real_program=$3 case=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/bin"

fail() {
  echo "FAIL ($case): $*" >&2
  exit 1
}

# A program for the runner that notes the private server's display, then becomes the real thing
# or a stand-in, keeping its own path as argv[0] (the window's title).
program="$work/bin/program"
case $case in
  completes | interrupted-showing) body="exec -a \"\$0\" \"$real_program\" \"\$@\"" ;;
  no-window) body='echo "no window from here"; exit 3' ;;
  interrupted-waiting) body='exec sleep 120' ;;
  *) fail "unknown case" ;;
esac
cat >"$program" <<EOF
#!/usr/bin/env bash
ps -o sid= -p \$\$ | tr -d ' ' >"$work/session"
echo "\$DISPLAY" >"$work/display"
$body
EOF
chmod +x "$program"

# The runner in a session of its own, as a terminal would run it; Ctrl+C reaches that whole
# process group.
TMPDIR="$work/tmp" setsid --wait bash -c 'set -euo pipefail; source "$1"; shift; aacube_run_on_private_server "$@"' \
  runner "$common" "$program" "$xwindow" "$work/screenshot.png" >"$work/out" 2>&1 &
runner=$!

wait_for() {
  local tries=0
  until eval "$1"; do
    ((++tries < 300)) || fail "timed out waiting for: $1"
    sleep 0.1
  done
}

case $case in
  interrupted-waiting)
    wait_for '[ -s "$work/display" ]'
    sleep 1
    kill -INT -- "-$(cat "$work/session")"
    ;;
  interrupted-showing)
    wait_for '[ -s "$work/display" ]'
    DISPLAY=$(cat "$work/display") "$xwindow" wait "$program" 30 || fail "no window"
    kill -INT -- "-$(cat "$work/session")"
    ;;
esac

status=0
wait "$runner" || status=$?
cat "$work/out"

case $case in
  completes)
    ((status == 0)) || fail "status $status"
    grep -q "Framebuffer complete." "$work/out" || fail "program output not shown"
    [ -s "$work/screenshot.png" ] || fail "no screenshot"
    ;;
  no-window)
    ((status == 1)) || fail "status $status"
    grep -q "no window from here" "$work/out" || fail "program output not shown"
    ;;
  interrupted-*)
    ((status != 0)) || fail "an interrupted run reported success"
    ;;
esac

# Nothing of the run is left: the program and the X server end with it, its files go. A process
# that has ended but whose parent went first waits for the system to reap it, a while on a busy
# machine; it no longer runs, so it does not count.
running() {
  { ps -o pid=,stat=,args= -s "$(cat "$work/session")" || true; } | awk '$2 !~ /^Z/'
}
tries=0
while [ -n "$(running)" ] && ((++tries < 100)); do
  sleep 0.1
done
left=$(running)
[ -z "$left" ] || fail "processes left behind: $left"
leftover=$(ls -A "$work/tmp")
[ -z "$leftover" ] || fail "files left behind: $leftover"
echo "ok ($case)"
