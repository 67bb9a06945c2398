#!/usr/bin/env bash
# Installs every Debian 12 package Scrivora needs to build, test and benchmark.
# Quick when everything is already there.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-svg-dev
  breeze-icon-theme libqscintilla2-qt6-dev libpcre2-dev libhunspell-dev hunspell-en-us libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth locales fonts-dejavu-core bc python3
  dbus-daemon poppler-utils
  patch
  time
  imagemagick
  xdotool
  openssl
  desktop-file-utils appstream dpkg-dev file man-db
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
