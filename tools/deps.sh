#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (only what is missing).
set -euo pipefail

# mpg123 carries libout123's output modules (the player library plays through them);
# lame is the reference the encoder library's output is compared with.
packages=(
    build-essential cmake ninja-build ccache lld pkg-config
    juce-modules-source
    libfreetype-dev libfontconfig1-dev libasound2-dev libx11-dev libxrandr-dev libxinerama-dev
    libxcursor-dev libxext-dev libxcomposite-dev libxtst-dev
    libflac-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libssl-dev libpulse-dev libmp3lame-dev libmpg123-dev fst-dev
    libgtest-dev libgmock-dev clang libclang-rt-14-dev
    fonts-wqy-microhei
    xvfb xauth xdotool x11-utils imagemagick
    pulseaudio pulseaudio-utils libasound2-plugins mpg123 lame
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
    wine wine64 dpkg-dev locales debian-archive-keyring
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
