#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing:
# besides the build, clang-format for the format check and what builds the
# Debian package (dpkg-dev, file) and checks it once installed
# (desktop-file-utils, appstream). The sanitizer runtimes come with g++.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools
  libusb-1.0-0-dev libcurl4-openssl-dev libssl-dev liblz4-dev zlib1g-dev
  googletest libgtest-dev libgmock-dev
  dfu-util
  lz4
  clang-format
  dpkg-dev file desktop-file-utils appstream
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
