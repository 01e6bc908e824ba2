#!/usr/bin/env bash
# Installs what is missing, builds, makes a sample library with the program in it and
# starts the program there. Without a display it runs under Xvfb and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh
# The program alone, in a folder of its own: the tests' build folder keeps its settings.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-run -j "$(nproc)"

# The program's folder is its library.
library="$root/sample-library"
rm -rf "$library"
/usr/bin/python3 scripts/make-sample-library.py "$library"
cp build-run/src/viewer/Zembra_Dokvane_Viewer "$library/"

if [ -n "${DISPLAY:-}" ]; then
  exec "$library/Zembra_Dokvane_Viewer"
fi

source scripts/headless-display.sh
viewer_pid=""
cleanup() {
  # The viewer goes before its display does, so it doesn't die of a lost connection.
  [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null && wait "$viewer_pid" 2>/dev/null
  stop_headless_display
}
trap cleanup EXIT
start_headless_display
"$library/Zembra_Dokvane_Viewer" &
viewer_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zembra Dokvane Viewer$' | head -n 1)
sleep 1  # let the first paint land before the picture is taken
mkdir -p "$root/screenshots"
screenshot="$root/screenshots/viewer.png"
import -window root "$screenshot"
echo "No display: the viewer ran under Xvfb (window $window); screenshot saved to $screenshot"
