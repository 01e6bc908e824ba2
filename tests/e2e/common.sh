# Sourced by the end-to-end tests after scripts/headless-display.sh: failure counting,
# temporary folders, the private display, a recording stand-in for xdg-open, and starting
# the viewer and finding its window.

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

viewer_pid=""
window=""

# Sets each variable named to a new temporary folder. When the script ends, the viewer and
# the display stop and the folders go.
temporary_folders=()
make_temporary_folders() {
  local name
  for name in "$@"; do
    printf -v "$name" '%s' "$(mktemp -d)"
    temporary_folders+=("${!name}")
  done
  trap 'stop_viewer; stop_headless_display; rm -rf "${temporary_folders[@]}"' EXIT
}

start_e2e_display() {
  start_headless_display || return 1
  # libxkbcommon-x11 strndup()s keymap names that aren't NUL-terminated within the length
  # it passes, which strict string checks report; the check stays on for everything else.
  if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
}

# Puts an xdg-open into FOLDER that records its arguments, NUL-separated, in a file of its
# own per start (FOLDER/args.<pid>); put FOLDER first in the viewer's PATH.
make_recording_opener() {
  cat >"$1/xdg-open" <<'SCRIPT'
#!/bin/sh
printf '%s\0' "$@" > "$(dirname "$0")/args.$$"
SCRIPT
  chmod +x "$1/xdg-open"
}

# Waits for a window of the running viewer whose name matches PATTERN; another client's
# window of the same name (a test's reference window, say) doesn't count. A search that
# meets a window going away as it looks fails, and is simply made again.
find_viewer_window() {
  local found
  for _ in $(seq 300); do
    found=$(xdotool search --all --onlyvisible --pid "$viewer_pid" --name "$1" 2>/dev/null |
      head -n 1)
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.1
  done
}

# Starts PROGRAM from "/" (the program folder must not follow the current folder), with
# any further arguments as environment settings, and waits for its window.
start_viewer() {
  local program=$1
  shift
  (cd / && exec env "$@" "$program") &
  viewer_pid=$!
  window=$(find_viewer_window '^Zembra Dokvane Viewer$')
  [ -n "$window" ] || { fail "no window appeared"; return 1; }
}

# The viewer goes before its display does, so it doesn't die of a lost connection.
stop_viewer() {
  [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null && wait "$viewer_pid" 2>/dev/null
  viewer_pid=""
}
