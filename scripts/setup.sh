#!/usr/bin/env bash
# Installs the Debian packages that are missing. Without arguments, what the
# two programs need to build and run; with --tests, also what the tests and
# benchmarks need (test frameworks, a virtual display, the real programs the
# tests run against). Only what is missing is installed, and the package
# lists are refreshed only then.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libicu-dev
  libical-dev libheif-dev libx11-dev libxss-dev libxcb1-dev
  libwayland-dev libwayland-bin wayland-protocols
  libglib2.0-bin gsettings-desktop-schemas heif-gdk-pixbuf
  dbus dbus-x11 tzdata fonts-dejavu-core
  qt6-wayland
)

TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth locales xserver-xephyr x11-xserver-utils nodejs
  xdg-utils openbox kwin-x11 kwin-wayland mutter weston xwayland
)

if [ "${1:-}" = "--tests" ]; then PACKAGES+=("${TEST_PACKAGES[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
