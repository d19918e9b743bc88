#!/usr/bin/env bash
# Installs the Debian packages Zelvars needs to build, run and test, but only
# those that are missing, so a ready machine pays nothing for `make`.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-charts-dev qt6-svg-dev
  libsqlite3-dev libxml2-dev libxslt1-dev nlohmann-json3-dev python3-jsonschema
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils time
  dpkg-dev file lintian appstream desktop-file-utils
  xvfb at-spi2-core dbus python3-pyatspi
  locales
  fonts-urw-base35
  clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
