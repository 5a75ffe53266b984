#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  fonts-wqy-microhei fonts-dejavu-core
  libcurl4-openssl-dev nlohmann-json3-dev libtbb-dev
  zlib1g-dev libssl-dev
  libprotobuf-dev protobuf-compiler libboost-dev
  libcpp-httplib-dev libsqlite3-dev libmimalloc-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  nodejs xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Node may come from elsewhere than Debian; any node on PATH will do.
if command -v node >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs/}")
fi
missing=($(printf '%s\n' "${missing[@]}" | grep -v '^$' || true))

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "deps: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "deps: all packages present"
fi

# npm peers used by the network tests, pinned by their lock file.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -f "$here/tests/peers/package-lock.json" ] && command -v npm >/dev/null 2>&1; then
  (cd "$here/tests/peers" && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; })
fi
