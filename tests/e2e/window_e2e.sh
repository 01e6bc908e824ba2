#!/usr/bin/env bash
# The real program on a private X display: its window's caption, size, place and minimum
# size, and that the Close button, a close through the window system and SIGTERM each end
# it with exit 0; that SIGTERM or SIGHUP during start-up or the build of a large library
# ends it with exit 0 before its window appears; and that it ends with 217 when it can't
# reach a window system.
# Usage: window_e2e.sh PROGRAM HEADLESS_DISPLAY_SCRIPT
set -uo pipefail
program=$1
source "$2"
source "$(dirname "$0")/common.sh"

expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

library=$(mktemp -d)
large_library=$(mktemp -d)
cleanup() {
  stop_viewer
  stop_headless_display
  rm -rf "$library" "$large_library"
}
trap cleanup EXIT

start_e2e_display || exit 1
cp "$program" "$library/"
mkdir "$library/Leases"
printf '%%PDF-1.4\n%%%%EOF\n' >"$library/Leases/Lease.pdf"

viewer="$library/$(basename "$program")"

# Waits for the viewer to end and checks its exit code.
expect_exit_zero() {
  local how=$1 rc
  for _ in $(seq 100); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$viewer_pid" 2>/dev/null; then
    fail "$how did not end the program"
    kill -9 "$viewer_pid"
  fi
  wait "$viewer_pid"
  rc=$?
  viewer_pid=""
  expect_eq "exit code after $how" "$rc" 0
}

if start_viewer "$viewer"; then
  info=$(xwininfo -id "$window")
  field() { awk -F: -v k="$1" '$1 ~ k {gsub(/ /, "", $2); print $2}' <<<"$info"; }
  expect_eq "client width" "$(field 'Width')" 550
  expect_eq "client height" "$(field 'Height')" 550
  expect_eq "caption" "$(xdotool getwindowname "$window")" "Zembra Dokvane Viewer"
  grep -q 'program specified minimum size: 550 by 550' <<<"$(xprop -id "$window" WM_NORMAL_HINTS)" ||
    fail "minimum size hint is not 550 by 550"
  # The frame's top-left goes to ((screen - 550) / 2) on each axis.
  read -r left _ top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
  screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
  expect_eq "frame left" "$(($(field 'Absolute upper-left X') - left))" $(((${screen%x*} - 550) / 2))
  expect_eq "frame top" "$(($(field 'Absolute upper-left Y') - top))" $(((${screen#*x} - 550) / 2))

  wmctrl -i -c "$window"
  expect_exit_zero "a close through the window system"
fi

if start_viewer "$viewer"; then
  # The Close button: the last control on the toolbar, 415 to 475 across, 2 to 42 down.
  xdotool mousemove --window "$window" 445 22 click 1
  expect_exit_zero "the Close button"
fi

if start_viewer "$viewer"; then
  kill -TERM "$viewer_pid"
  expect_exit_zero "SIGTERM"
fi

# A log-off or shutdown while the program starts or builds its library: the build of
# 20,000 folders gives the signal time to come in the middle of it.
cp "$program" "$large_library/"
(cd "$large_library" && seq -f 'Forms%05.0f' 20000 | xargs mkdir)
large_viewer="$large_library/$(basename "$program")"

# SigCgt shows the signals a process catches: bit 0 is SIGHUP, bit 14 SIGTERM.
catches_termination_signals() {
  local mask
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null)
  [ -n "$mask" ] && (((0x$mask & 0x4001) == 0x4001))
}
# The search holds the program folder open while it walks the folders below it.
walks_library() {
  [ -n "$(find "/proc/$1/fd" -lname "$large_library" -print -quit 2>/dev/null)" ]
}
viewer_window_shown() { xdotool search --onlyvisible --name '^Zembra Dokvane Viewer$' >/dev/null; }

for signal in TERM HUP; do
  for moment in start-up build; do
    how="SIG$signal during the $moment"
    (cd / && exec "$large_viewer") &
    viewer_pid=$!
    ready=catches_termination_signals
    [ "$moment" = build ] && ready=walks_library
    seen=no
    for _ in $(seq 5000); do
      if "$ready" "$viewer_pid"; then seen=yes; break; fi
      kill -0 "$viewer_pid" 2>/dev/null || break
    done
    [ "$seen" = yes ] || echo "note: $how: the $moment went by unseen; the signal comes later" >&2
    kill -s "$signal" "$viewer_pid"
    appeared=no
    for _ in $(seq 300); do
      kill -0 "$viewer_pid" 2>/dev/null || break
      viewer_window_shown && appeared=yes
      sleep 0.1
    done
    if [ "$seen" = yes ]; then expect_eq "window appeared after $how" "$appeared" no; fi
    expect_exit_zero "$how"
    viewer_window_shown && fail "a window of the viewer remains after $how"
  done
done

# Without a window system the platform module can't initialize: 217, and no window.
QT_QPA_PLATFORM=no-such-platform "$viewer" 2>/dev/null
expect_eq "exit code without a window system" "$?" 217

[ "$failures" -eq 0 ] && echo "window e2e: all checks passed"
exit $((failures > 0))
