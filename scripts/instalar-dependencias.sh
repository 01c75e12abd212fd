#!/usr/bin/env bash
# Installs what building, running and testing Quelvana needs on Debian 12.
# Idempotent: when every package is already there it does nothing.
# With the argument "fuzz" it also installs clang and its fuzzing runtime (scripts/fuzz.sh).
set -euo pipefail

PACOTES=(cmake g++ make libgl-dev qt6-base-dev qt6-base-dev-tools
         fonts-liberation2 fonts-dejavu-core
         xvfb x11-utils x11-xserver-utils xdotool imagemagick x11-apps libxcb-damage0-dev libxcb-xinput-dev
         tesseract-ocr tesseract-ocr-por
         libbenchmark-dev)
if [ "${1:-}" = fuzz ]; then PACOTES+=(clang libclang-rt-14-dev); fi

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltando+=("$p")
  fi
done

if [ ${#faltando[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalando: ${faltando[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -q
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${faltando[@]}"
