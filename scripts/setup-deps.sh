#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run Ostrel.
# Quick and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  juce-modules-source libjack-jackd2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick
  # Open stand-ins for the card's Gill Sans and the meter's Arial Rounded MT Bold, DejaVu Sans for the
  # characters they lack, and Liberation Sans for the tests on desktops where it is the default sans-serif.
  fonts-adf-gillius fonts-quicksand fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  # The bundle tests read it as hosts do; lilv takes the plug-in classes from lv2-dev's schemas.
  lilv-utils serdi lv2-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
