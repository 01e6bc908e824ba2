#!/usr/bin/env bash
# The real program on a private X display, with a folder that never answers mounted below a
# folder whose path is too long for the walk to go into: the window appears, and a SIGTERM
# then ends the run with exit code 0.
# Usage: hung_folder_e2e.sh PROGRAM HEADLESS_DISPLAY_SCRIPT TEST_FILE_SYSTEM
set -uo pipefail
program=$1
file_system=$3
source "$2"
source "$(dirname "$0")/../e2e/common.sh"

if [ ! -w /dev/fuse ] || [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a file system of the test's own takes /dev/fuse and root"
  exit 77
fi

library=$(mktemp -d)
server=""
cleanup() {
  stop_viewer
  # Killed, the server leaves the hung request failing rather than waiting forever.
  [ -n "$server" ] && kill -9 "$server" 2>/dev/null && wait "$server" 2>/dev/null
  umount -l "$hung" 2>/dev/null
  stop_headless_display
  rm -rf "$library"
}
trap cleanup EXIT

cp "$program" "$library/"
mkdir "$library/Forms"
: >"$library/Forms/Lease.pdf"
# Recorded by the walk, but its path is too long to be walked.
long="$library/$(printf 'L%.0s' $(seq 240))"
hung="$long/hung"
mkdir -p "$hung"
: >"$long/Long.pdf"

"$file_system" hang "$hung" 2>/dev/null &
server=$!
for _ in $(seq 200); do
  [ "$(stat -c %d "$hung")" != "$(stat -c %d "$long")" ] && break
  sleep 0.05
done
if [ "$(stat -c %d "$hung")" = "$(stat -c %d "$long")" ]; then
  echo "SKIP: the test's file system could not be mounted here"
  exit 77
fi
timeout -s KILL 2 ls "$hung" >/dev/null 2>&1
[ $? -eq 137 ] || fail "the mounted folder answered; it should hang"

start_e2e_display || exit 1
start_viewer "$library/$(basename "$program")" || exit 1
kill -TERM "$viewer_pid"
wait "$viewer_pid"
status=$?
viewer_pid=""
[ "$status" -eq 0 ] || fail "a SIGTERM ended the run with status $status, not 0"

[ "$failures" -eq 0 ] && echo "hung folder: window shown, SIGTERM ended the run with 0"
exit "$failures"
