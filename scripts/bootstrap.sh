#!/usr/bin/env bash
# Installs the Debian packages Fernhollow needs to build, play and test.
# Only what is missing is installed; nothing happens when all is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libfontconfig-dev fontconfig fonts-noto-cjk
  libopenal-dev libbox2d-dev nlohmann-json3-dev libtbb-dev
  libssl-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "bootstrap: all ${#PACKAGES[@]} packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "bootstrap: these packages are missing: ${missing[*]}" >&2
  echo "bootstrap: run this as root (or with sudo), then run the command again:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
