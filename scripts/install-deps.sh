#!/usr/bin/env bash
# Puts the Debian packages that building and running the viewer need on the machine; with
# --tests, also those that building and running the tests need.
# Idempotent and non-interactive; prints nothing when all is there already.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins
  # the window manager's frame is asked for over the X protocol
  libxcb1-dev
  fonts-liberation2 fonts-wine
  xdg-utils
  # the headless display and screenshot of the run command
  xvfb xauth openbox x11-utils xdotool wmctrl imagemagick
  python3 python3-xlwt
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libgmock-dev googletest)
  # a file system of the tests' own, for folders that loop or never answer
  packages+=(libfuse3-dev fuse3)
  # what the library bench measures the build against
  packages+=(bfs fd-find)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
