#!/usr/bin/env bash
# Installs what Quelvana needs on Debian 12. Idempotent: when every package is already there it
# does nothing.
#   instalar-dependencias.sh            everything: build, run, tests, benchmarks, fresh-system check
#   instalar-dependencias.sh programa   only what building and running the program needs
#   instalar-dependencias.sh fuzz       everything, and clang with its fuzzing runtime (scripts/fuzz.sh)
# The fresh-system check (scripts/sistema-novo.sh) proves these lists on a minimal Debian 12.
set -euo pipefail

# Building and running the program, Qt's own dialog texts in Portuguese, the SWORD library (Bible
# modules the machine holds), Qt HttpServer, Qt WebSockets and libqrencode (the remote control),
# and the open look-alikes of the typefaces the themes are stored with
# (src/recursos/fontes-quelvana.conf maps the names).
PROGRAMA=(cmake g++ make libgl-dev qt6-base-dev qt6-base-dev-tools libfontconfig-dev
          qt6-translations-l10n libsodium-dev libsword-dev qt6-httpserver-dev qt6-websockets-dev
          libqrencode-dev
          fonts-liberation2 fonts-dejavu-core fonts-paratype fonts-open-sans fonts-sil-charis
          fonts-comic-neue fonts-breip)
# The tests, the end-to-end tests and the service soak (a two-screen Xvfb, keys and clicks, screenshots
# read back by OCR, the soak's probe built on XCB DAMAGE and XInput2), the benchmarks, the
# fresh-system check (a minimal Debian made with debootstrap from a git clone), and
# minisign, which signs the packages the update tests serve, two SWORD Bible modules (King James,
# World English Bible) that the Bible tests read, and a real browser for the remote control's pages
# (chromium driven by Selenium, and curl for its API).
TESTES=(pkg-config xvfb x11-utils x11-xserver-utils xdotool imagemagick x11-apps
        libxcb-damage0-dev libxcb-xinput-dev tesseract-ocr tesseract-ocr-por
        libbenchmark-dev debootstrap git minisign
        sword-text-kjv sword-text-web chromium chromium-driver python3-selenium curl)

case "${1:-}" in
  programa) PACOTES=("${PROGRAMA[@]}") ;;
  fuzz) PACOTES=("${PROGRAMA[@]}" "${TESTES[@]}" clang libclang-rt-14-dev) ;;
  "") PACOTES=("${PROGRAMA[@]}" "${TESTES[@]}") ;;
  *) echo "uso: $0 [programa|fuzz]" >&2; exit 2 ;;
esac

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
