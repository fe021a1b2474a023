#!/usr/bin/env bash
# Installs everything the project needs on a fresh Debian machine. Safe to run again:
# apt skips what is there, and the locale is generated only when it is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang-format
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
  wine64 fonts-wine xvfb xauth xdotool imagemagick libx11-dev
  locales fonts-wqy-microhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  python3 python3-crcmod time hyperfine git
  g++-aarch64-linux-gnu qemu-user srecord gcc-arm-none-eabi binutils-arm-none-eabi
  nlohmann-json3-dev ffmpeg libsrt-openssl-dev pkg-config iproute2 util-linux
  wixl msitools faketime lintian man-db groff-base python3-yaml unzip jq
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine takes the ANSI code page from the Unix locale: zh_CN.UTF-8 gives code page 936 (GBK),
# en_US.UTF-8 gives 1252. Tests run under both.
for loc in zh_CN en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$loc\.utf-\?8\$"; then
    grep -q "^$loc.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null ||
      echo "$loc.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
  fi
done

# 32-bit Wine beside the 64-bit one, through QEMU where this kernel cannot run 32-bit programs.
bash "$(dirname "$0")/setup-wine32.sh"
