#!/usr/bin/env bash
# The real program on a private X display: its window's caption, outer size, place and
# minimum size, with and without a window manager; the default error report at start-up,
# centred with its whole caption, and the window after it; that the Close button, a close
# through the window system and SIGTERM each end it with exit 0; that SIGTERM or SIGHUP
# during start-up or the build of a large library ends it with exit 0 before its window
# appears; and that it ends with 217 when it can't reach a window system.
# Usage: window_e2e.sh PROGRAM HEADLESS_DISPLAY_SCRIPT
set -uo pipefail
program=$1
source "$2"
source "$(dirname "$0")/common.sh"

expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

make_temporary_folders library large_library shots

start_e2e_display || exit 1
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
screen_width=${screen%x*}
screen_height=${screen#*x}
cp "$program" "$library/"
mkdir "$library/Leases"
printf '%%PDF-1.4\n%%%%EOF\n' >"$library/Leases/Lease.pdf"

viewer="$library/$(basename "$program")"

# A window's frame, from its inside and the extents the window manager gives it (none
# without a window manager).
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
  if [[ $extents == *=* ]]; then sed 's/.*= //; s/,/ /g' <<<"$extents"; else echo "0 0 0 0"; fi
}
# xwininfo fails when a window goes away while it looks; it is asked again.
window_info() {
  local info
  for _ in $(seq 50); do
    info=$(xwininfo -id "$1" 2>/dev/null) && { echo "$info"; return; }
    sleep 0.1
  done
}
frame_size() {
  local info left right top bottom
  info=$(window_info "$1")
  read -r left right top bottom < <(frame_extents "$1")
  echo "$(($(awk '/Width:/ {print $2}' <<<"$info") + left + right))" \
    "$(($(awk '/Height:/ {print $2}' <<<"$info") + top + bottom))"
}
frame_place() {
  local info left top
  info=$(window_info "$1")
  read -r left _ top _ < <(frame_extents "$1")
  echo "$(($(awk '/Absolute upper-left X:/ {print $4}' <<<"$info") - left))" \
    "$(($(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info") - top))"
}

# The main window's frame is 550 by 550 and centred on the screen.
check_outer_frame() {
  local window=$1 when=$2 width height left top
  read -r width height < <(frame_size "$window")
  expect_eq "frame size $when" "$width x $height" "550 x 550"
  read -r left top < <(frame_place "$window")
  expect_eq "frame place $when" "$left, $top" \
    "$(((screen_width - 550) / 2)), $(((screen_height - 550) / 2))"
}

# Starts the viewer so that it can't read what permissions forbid, even as root, and waits
# for its error report.
start_viewer_report() {
  local program=$1 unprivileged=()
  [ "$(id -u)" -eq 0 ] && unprivileged=(setpriv --inh-caps=-dac_override,-dac_read_search
    --bounding-set=-dac_override,-dac_read_search)
  (cd / && exec "${unprivileged[@]}" "$program") &
  viewer_pid=$!
  report=$(find_viewer_window '^Zembra_dokvane_viewer$')
  [ -n "$report" ] || { fail "no error report appeared"; return 1; }
}

# The title bar of an active window as the window manager draws it, into FILE.
shoot_title_bar() {
  local window=$1 file=$2 width left top bar
  read -r width _ < <(frame_size "$window")
  read -r left top < <(frame_place "$window")
  read -r _ _ bar _ < <(frame_extents "$window")
  import -window root -crop "${width}x${bar}+${left}+${top}" +repage "$file"
}

# The caption is shown whole: its text as the window manager draws it on a wide window
# (leaving out the icon and the buttons at the ends) appears unchanged in WINDOW's title bar.
check_whole_caption() {
  local window=$1 caption=$2 reference reference_pid span
  xmessage -title "$caption" -geometry 700x60 -center " " &
  reference_pid=$!
  reference=""
  for _ in $(seq 100); do
    reference=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | grep -vx "$window" |
      head -n 1)
    [ -n "$reference" ] && break
    sleep 0.1
  done
  [ -n "$reference" ] || { fail "no reference window"; kill "$reference_pid"; return; }
  xdotool windowactivate --sync "$reference"
  shoot_title_bar "$reference" "$shots/reference.png"
  kill "$reference_pid"
  wait "$reference_pid" 2>/dev/null
  # The text's columns: those with near-white pixels between the icon and the buttons.
  span=$(convert "$shots/reference.png" -crop 560x+40+0 +repage -threshold 90% txt:- |
    awk -F'[,:]' 'NR > 1 && /#FFFFFF|white/ {if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1}
                  END {if (min != "") print max - min + 1 "x+" min + 40}')
  [ -n "$span" ] || { fail "no caption text found on the reference window"; return; }
  convert "$shots/reference.png" -crop "${span%%+*}+${span#*+}+0" +repage "$shots/caption.png"
  xdotool windowactivate --sync "$window" 2>/dev/null
  shoot_title_bar "$window" "$shots/title.png"
  compare -metric AE -fuzz 5% -subimage-search "$shots/title.png" "$shots/caption.png" null: 2>/dev/null ||
    fail "the caption '$caption' is cut in the title bar"
}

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
  check_outer_frame "$window" "after a normal start"
  expect_eq "caption" "$(xdotool getwindowname "$window")" "Zembra Dokvane Viewer"
  # Sizing it down stops at the minimum, frame included. The window manager takes requests
  # in order, so once the move that follows is done, the sizing has been dealt with.
  xdotool windowsize "$window" 300 300
  xdotool windowmove --sync "$window" 10 10
  read -r width height < <(frame_size "$window")
  [ "$width" -ge 550 ] && [ "$height" -ge 550 ] ||
    fail "the window was sized down to a ${width} by ${height} frame"
  expect_eq "frame size at the minimum" "$width x $height" "550 x 550"

  wmctrl -i -c "$window"
  expect_exit_zero "a close through the window system"
fi

# A folder that the search finds but the listing can't read: the default error report comes
# before the main window, centred on the screen, with its whole caption; the window follows.
mkdir "$library/Locked"
chmod 000 "$library/Locked"
if start_viewer_report "$viewer"; then
  expect_eq "report type" "$(xprop -id "$report" _NET_WM_WINDOW_TYPE | sed 's/.*= //; s/,.*//')" \
    "_NET_WM_WINDOW_TYPE_DIALOG"
  read -r width height < <(frame_size "$report")
  read -r left top < <(frame_place "$report")
  expect_eq "report frame place" "$left, $top" \
    "$(((screen_width - width) / 2)), $(((screen_height - height) / 2))"
  check_whole_caption "$report" "Zembra_dokvane_viewer"
  xdotool windowactivate --sync "$report" key Return
  window=$(find_viewer_window '^Zembra Dokvane Viewer$')
  if [ -n "$window" ]; then
    check_outer_frame "$window" "after the error report"
  else
    fail "no window after the error report"
  fi
  stop_viewer
fi
rmdir "$library/Locked"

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

# SigCgt shows the signals a process catches: bit 0 is SIGHUP, bit 14 SIGTERM. Read with
# builtins alone, so that the signal follows the catching closely: the program catches them
# first thing, and one that comes then must wait for the run to take it.
catches_termination_signals() {
  local key value
  [ -r "/proc/$1/status" ] || return 1
  while read -r key value; do
    [ "$key" = SigCgt: ] && { (((0x$value & 0x4001) == 0x4001)); return; }
  done <"/proc/$1/status"
  return 1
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

# Without a window manager there is no frame: the window's inside is 550 by 550, centred.
kill "$headless_openbox_pid"
wait "$headless_openbox_pid" 2>/dev/null
headless_openbox_pid=""
if start_viewer "$viewer"; then
  expect_eq "frame without a window manager" "$(frame_extents "$window")" "0 0 0 0"
  check_outer_frame "$window" "without a window manager"
  stop_viewer
fi

# Without a window system the platform module can't initialize: 217, and no window.
QT_QPA_PLATFORM=no-such-platform "$viewer" 2>/dev/null
expect_eq "exit code without a window system" "$?" 217

[ "$failures" -eq 0 ] && echo "window e2e: all checks passed"
exit $((failures > 0))
