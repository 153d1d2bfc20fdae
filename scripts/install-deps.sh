#!/usr/bin/env bash
# Installs, from the distribution's packages only, what Kelvo needs to build,
# run, package and test. Safe to run again: packages already there are left alone.
set -euo pipefail

packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-translations-l10n libgl-dev
  qt6-charts-dev libqt6opengl6-dev libsqlite3-dev zlib1g-dev poppler-utils
  libsdl2-dev libfluidsynth-dev libpulse-dev timgm6mb-soundfont
  fonts-liberation2 fonts-wine fonts-dejavu-core
  libgtest-dev clang-format
  xvfb xauth x11-utils libxtst-dev libxcb1-dev
  locales
  dpkg-dev file appstream desktop-file-utils xdotool lintian
)

# The tests and the benchmarks start a private PulseAudio server of their own.
# A desktop whose sound PipeWire serves keeps it that way: a second server
# package there would fight it for the session's sound, and the tests that need
# one say that they were skipped.
if dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed"; then
  command -v pulseaudio > /dev/null || echo "pipewire-pulse serves this desktop: pulseaudio is not installed, the sound-server tests will be skipped"
else
  packages+=(pulseaudio)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run number texts under the locale of a French desktop.
if ! locale -a 2>/dev/null | grep -qx 'fr_FR.utf8'; then
  echo "Making the fr_FR.UTF-8 locale"
  $sudo localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
