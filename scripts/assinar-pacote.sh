#!/usr/bin/env bash
# Signs the Debian package made by scripts/empacotar.sh with the maker's secret key (minisign, asks
# for its password) and checks the signature against the public key the program is built with.
#   assinar-pacote.sh SECRET_KEY [PACKAGE]     (default: the newest build-pacote/quelvana_*.deb)
# Writes PACKAGE.minisig beside it: publish both in the update folder of the services.
set -euo pipefail
cd "$(dirname "$0")/.."
chave=${1:?uso: $0 CHAVE_SECRETA [PACOTE]}
pacote=${2:-$(ls -t build-pacote/quelvana_*.deb 2>/dev/null | head -n 1)}
[ -f "$pacote" ] || { echo "nenhum pacote: rode scripts/empacotar.sh" >&2; exit 2; }
publica=${CHAVE_PUBLICA:-chaves/quelvana.pub}
command -v minisign >/dev/null || { echo "instale o minisign (apt-get install minisign)" >&2; exit 2; }
versao=$(dpkg-deb -f "$pacote" Version)
minisign -S -s "$chave" -m "$pacote" -t "quelvana $versao $(basename "$pacote")"
minisign -V -p "$publica" -m "$pacote"
echo "$pacote.minisig"
