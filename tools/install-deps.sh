#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Sourced by ./run and ./test; prints what it installs.
set -euo pipefail

ORVANE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libbullet-dev libglm-dev nlohmann-json3-dev
  libstb-dev libsqlite3-dev libfmt-dev libcli11-dev fonts-dejavu-core
  libfast-float-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format
  clang libclang-rt-14-dev  # the clang preset and the fuzz targets (libFuzzer, sanitizer runtimes)
)

orvane_install_missing() {
  local missing=()
  for p in "${ORVANE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
