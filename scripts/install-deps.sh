#!/usr/bin/env bash
# Installs the Debian 12 packages a make target needs; does nothing when all are present.
#   install-deps.sh run   what the game's own build needs (make run)
#   install-deps.sh all   that, and the test, sanitizer, fuzz and benchmark toolchain (the default)
set -euo pipefail

set_name="${1:-all}"
packages=(
  build-essential cmake ninja-build ccache pkg-config
  protobuf-compiler libprotobuf-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev zlib1g-dev
)
case "$set_name" in
  run) ;;
  all) packages+=(libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev clang-16 libclang-rt-16-dev) ;;
  *) echo "install-deps.sh: unknown set '$set_name' (run or all)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# The package manager's own output is shown only when it fails.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps.sh: could not install ${missing[*]}" >&2
  exit 1
fi
