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

# How long an apt-get waits for the package manager's locks, in seconds.
ORVANE_LOCK_WAIT=${ORVANE_LOCK_WAIT:-600}

# apt-get with its arguments. Another ./run or ./test (or any other install) may hold the package
# manager's locks, and apt-get then fails at once ("Could not get lock"); apt's own
# DPkg::Lock::Timeout covers dpkg's lock but not the package lists' that `update` takes. So each
# try that fails on a lock is tried again, saying once that it waits, until ORVANE_LOCK_WAIT seconds
# have passed; then the last try's failure stands.
orvane_apt_get() {
  local sudo="" log status waited=0
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  log=$(mktemp)
  while :; do
    status=0
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "$@" 2>"$log" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q "Could not get lock" "$log" || [ "$waited" -ge "$ORVANE_LOCK_WAIT" ]; then
      [ "$status" -ne 0 ] && [ "$waited" -gt 0 ] && echo "Gave up waiting for the package manager's lock after ${waited} s" >&2
      cat "$log" >&2
      rm -f "$log"
      return "$status"
    fi
    if [ "$waited" -eq 0 ]; then
      echo "Waiting for the package manager's lock, up to ${ORVANE_LOCK_WAIT} s: another install is running" \
        "($(grep -o 'held by process [0-9]* ([^)]*)' "$log" | head -n 1))" >&2
    fi
    sleep 2
    waited=$((waited + 2))
  done
}

orvane_install_missing() {
  local missing=()
  for p in "${ORVANE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  orvane_apt_get update -qq
  orvane_apt_get install -y -qq --no-install-recommends "${missing[@]}"
}
