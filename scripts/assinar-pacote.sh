#!/usr/bin/env bash
# Signs the Debian package made by scripts/empacotar.sh with the maker's secret key (minisign, asks
# for its password) and checks the signature against the public key the program is built with.
#   assinar-pacote.sh SECRET_KEY [PACKAGE] [--obrigatorio]
#     PACKAGE: default the newest build-pacote/quelvana_*.deb
#     --obrigatorio: the release is mandatory (installed at start-up when the service says so)
# Writes PACKAGE.minisig beside it: publish both in the update folder of the services. Its trusted
# comment, signed with it, is "quelvana <version> <file> [obrigatorio]": the program installs the
# package only as that version, and takes an update as mandatory only when the comment says so.
set -euo pipefail
cd "$(dirname "$0")/.."
chave=${1:?uso: $0 CHAVE_SECRETA [PACOTE] [--obrigatorio]}
shift
pacote='' marca=''
for a in "$@"; do
  case "$a" in
    --obrigatorio) marca=' obrigatorio' ;;
    *) pacote=$a ;;
  esac
done
[ -n "$pacote" ] || pacote=$(ls -t build-pacote/quelvana_*.deb 2>/dev/null | head -n 1)
[ -f "$pacote" ] || { echo "nenhum pacote: rode scripts/empacotar.sh" >&2; exit 2; }
publica=${CHAVE_PUBLICA:-chaves/quelvana.pub}
command -v minisign >/dev/null || { echo "instale o minisign (apt-get install minisign)" >&2; exit 2; }
nome=$(dpkg-deb -f "$pacote" Package)
versao=$(dpkg-deb -f "$pacote" Version)
minisign -S -s "$chave" -m "$pacote" -t "$nome $versao $(basename "$pacote")$marca"
minisign -V -p "$publica" -m "$pacote"
echo "$pacote.minisig"
