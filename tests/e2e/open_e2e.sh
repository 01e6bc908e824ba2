#!/usr/bin/env bash
# The real program on a private X display opens a document: a double-click on its node
# hands exactly that file's full path to xdg-open as one argument, whatever the name holds.
# Usage: open_e2e.sh PROGRAM HEADLESS_DISPLAY_SCRIPT
set -uo pipefail
program=$1
source "$2"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

library=$(mktemp -d)
bin=$(mktemp -d)
viewer_pid=""
cleanup() {
  [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null && wait "$viewer_pid" 2>/dev/null
  stop_headless_display
  rm -rf "$library" "$bin"
}
trap cleanup EXIT

start_headless_display || exit 1
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"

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

(cd / && PATH="$bin:$PATH" exec "$library/$(basename "$program")") &
viewer_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zembra Dokvane Viewer$' | head -n 1)
[ -n "$window" ] || { fail "no window appeared"; exit 1; }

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
