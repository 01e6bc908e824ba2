#!/usr/bin/env bash
# The real program on a private X display: its window's caption, size, place and minimum
# size, and that the Close button, a close through the window system and SIGTERM each end
# it with exit 0; and that it ends with 217 when it can't reach a window system.
# Usage: window_e2e.sh PROGRAM HEADLESS_DISPLAY_SCRIPT
set -uo pipefail
program=$1
source "$2"
source "$(dirname "$0")/common.sh"

expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

library=$(mktemp -d)
cleanup() {
  stop_viewer
  stop_headless_display
  rm -rf "$library"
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

# Without a window system the platform module can't initialize: 217, and no window.
QT_QPA_PLATFORM=no-such-platform "$viewer" 2>/dev/null
expect_eq "exit code without a window system" "$?" 217

[ "$failures" -eq 0 ] && echo "window e2e: all checks passed"
exit $((failures > 0))
