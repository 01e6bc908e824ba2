#!/usr/bin/env bash
# The real program on a private X display opens a document: a double-click on its node
# hands exactly that file's full path to xdg-open as one argument, whatever the name holds.
# Usage: open_e2e.sh PROGRAM HEADLESS_DISPLAY_SCRIPT
set -uo pipefail
program=$1
source "$2"
source "$(dirname "$0")/common.sh"

library=$(mktemp -d)
bin=$(mktemp -d)
cleanup() {
  stop_viewer
  stop_headless_display
  rm -rf "$library" "$bin"
}
trap cleanup EXIT

start_e2e_display || exit 1

# The stand-in opener records its arguments, NUL-separated, one file per start.
cat >"$bin/xdg-open" <<'SCRIPT'
#!/bin/sh
printf '%s\0' "$@" > "$(dirname "$0")/args.$$"
SCRIPT
chmod +x "$bin/xdg-open"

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

for _ in $(seq 100); do compgen -G "$bin/args.*" >/dev/null && break; sleep 0.1; done
sleep 0.5
records=("$bin"/args.*)
if [ ! -e "${records[0]}" ]; then
  fail "nothing was launched"
elif [ "${#records[@]}" -ne 1 ]; then
  fail "expected one launch, got ${#records[@]}"
else
  expected=$(printf '%s\0' "$library/Forms/$name.pdf" | od -c)
  actual=$(od -c <"${records[0]}")
  [ "$actual" = "$expected" ] || fail "launched arguments differ: $actual, expected $expected"
fi
[ -e "$library/pwned" ] || [ -e /pwned ] && fail "a command in the name was run"

[ "$failures" -eq 0 ] && echo "open e2e: all checks passed"
exit $((failures > 0))
