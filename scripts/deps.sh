#!/usr/bin/env bash
# Installs, on Debian 12, whatever the build and the tests need and is not there yet.
set -euo pipefail
packages=(cmake ninja-build g++ make qt6-base-dev libxcb1-dev qt6-multimedia-dev fonts-dejavu-core libgtest-dev libgl-dev
  libgmp-dev liblua5.4-dev pkg-config libcli11-dev nlohmann-json3-dev clang-format python3)
if [[ "${1:-}" == "--ci" ]]; then
  packages+=(xvfb xauth xdotool openbox x11-utils desktop-file-utils appstream man-db groff-base libbenchmark-dev clang libclang-rt-dev
    at-spi2-core python3-pyatspi dbus dbus-x11  # the accessibility tree read from outside the game
    orca speech-dispatcher espeak-ng pulseaudio  # and heard through a screen reader
    lintian dpkg-dev python3-gi gir1.2-appstream-1.0)  # the Debian package and its metadata checked
  packages+=(valgrind)  # bench/roll_instructions.sh counts a roll's instructions
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
