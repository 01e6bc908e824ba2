#!/usr/bin/env bash
# The real program on a private X display opens a document: a double-click on its node
# hands exactly that file's full path to xdg-open as one argument, whatever the name holds.
# Clicks below the nodes, and a right click on another node, keep the document selected, so
# a double-click below the nodes opens it again.
# Usage: open_e2e.sh PROGRAM HEADLESS_DISPLAY_SCRIPT
set -uo pipefail
program=$1
source "$2"
source "$(dirname "$0")/common.sh"

make_temporary_folders library bin

start_e2e_display || exit 1

make_recording_opener "$bin"

name='-n "quoted" it'\''s $(touch pwned) #1 100% form'
cp "$program" "$library/"
mkdir "$library/Forms"
printf '%%PDF-1.4\n%%%%EOF\n' >"$library/Forms/$name.pdf"

start_viewer "$library/$(basename "$program")" "PATH=$bin:$PATH" || exit 1

# Rows are 18 pixels from 53 down: the root, then Forms, then the document. Selecting a
# node opens its branch.
xdotool mousemove --window "$window" 80 53 click 1
sleep 0.3
xdotool mousemove --window "$window" 75 71 click 1
sleep 0.3
xdotool mousemove --window "$window" 90 89 click --repeat 2 --delay 80 1

expected=$(printf '%s\0' "$library/Forms/$name.pdf" | od -c)
launches() { compgen -G "$bin/args.*" | wc -l; }
# Waits for the WANT-th launch, and a little longer for any extra one; every launch so far
# must have handed over exactly the document's path.
check_launches() {
  local want=$1 what=$2
  for _ in $(seq 100); do [ "$(launches)" -ge "$want" ] && break; sleep 0.1; done
  sleep 0.5
  [ "$(launches)" -eq "$want" ] || { fail "$what: expected $want launches in all, got $(launches)"; return; }
  for record in "$bin"/args.*; do
    actual=$(od -c <"$record")
    [ "$actual" = "$expected" ] || fail "$what: launched arguments differ: $actual, expected $expected"
  done
}
check_launches 1 "double-click on the document"

xdotool mousemove --window "$window" 200 300 click 1
sleep 0.3
xdotool mousemove --window "$window" 200 300 click --repeat 2 --delay 80 1
check_launches 2 "click, then double-click below the nodes"

xdotool mousemove --window "$window" 80 53 click 3
sleep 0.3
xdotool mousemove --window "$window" 200 300 click --repeat 2 --delay 80 1
check_launches 3 "right click on the root, then double-click below the nodes"

[ -e "$library/pwned" ] || [ -e /pwned ] && fail "a command in the name was run"

[ "$failures" -eq 0 ] && echo "open e2e: all checks passed"
exit $((failures > 0))
