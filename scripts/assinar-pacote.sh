#!/usr/bin/env bash
# Signs the Debian package made by scripts/empacotar.sh with the maker's secret key (minisign, asks
# for its password), writes and signs the version file that names it as the latest release, and
# checks both signatures against the public key the program is built with.
#   assinar-pacote.sh SECRET_KEY [PACKAGE] [--obrigatorio] [--dias N]
#   assinar-pacote.sh SECRET_KEY --so-versao [PACKAGE] [--obrigatorio|--opcional] [--dias N]
#     PACKAGE: default the newest build-pacote/quelvana_*.deb
#     --obrigatorio: the release is mandatory (installed at start-up when the service says so)
#     --so-versao: re-signs only the version file (before it expires), the package untouched;
#       the mandatory mark of the version file there is kept unless --obrigatorio or --opcional
#     --dias N: the version file expires N days after signing (default 30)
# Writes PACKAGE.minisig, versao.txt and versao.txt.minisig beside the package: publish the four
# in the update folder of the services. The package's trusted comment, signed with it, is
# "quelvana <version> <file> [obrigatorio]": the program installs the package only as that
# version, and takes an update as mandatory only when the comment says so. The version file's is
# "versao quelvana <version> <file> <obrigatorio|opcional> <SHA-256> <signed> <expires>": the
# program takes only that version as the latest, whatever the service's reply says.
set -euo pipefail
cd "$(dirname "$0")/.."
chave=${1:?uso: $0 CHAVE_SECRETA [--so-versao] [PACOTE] [--obrigatorio|--opcional] [--dias N]}
shift
pacote='' marca='' so_versao='' dias=30
while [ $# -gt 0 ]; do
  case "$1" in
    --obrigatorio) marca=obrigatorio ;;
    --opcional) marca=opcional ;;
    --so-versao) so_versao=1 ;;
    --dias) dias=${2:?--dias N}; shift ;;
    *) pacote=$1 ;;
  esac
  shift
done
case "$dias" in ''|*[!0-9]*) echo "--dias: um número de dias" >&2; exit 2 ;; esac
[ -n "$pacote" ] || pacote=$(ls -t build-pacote/quelvana_*.deb 2>/dev/null | head -n 1)
[ -f "$pacote" ] || { echo "nenhum pacote: rode scripts/empacotar.sh" >&2; exit 2; }
publica=${CHAVE_PUBLICA:-chaves/quelvana.pub}
command -v minisign >/dev/null || { echo "instale o minisign (apt-get install minisign)" >&2; exit 2; }
nome=$(dpkg-deb -f "$pacote" Package)
versao=$(dpkg-deb -f "$pacote" Version)
arquivo=$(basename "$pacote")
versoes="$(dirname "$pacote")/versao.txt"
if [ -z "$so_versao" ]; then
  extra=''; [ "$marca" = obrigatorio ] && extra=' obrigatorio'
  minisign -S -s "$chave" -m "$pacote" -t "$nome $versao $arquivo$extra"
  minisign -V -p "$publica" -m "$pacote"
  echo "$pacote.minisig"
elif [ -z "$marca" ] && [ -f "$versoes" ]; then
  read -r _ _ _ antigo marca _ < "$versoes" || true
  [ "$antigo" = "$arquivo" ] || marca=''
fi
[ -n "$marca" ] || marca=opcional
assinada=$(date -u +%Y-%m-%dT%H:%M:%SZ)
vence=$(date -u -d "$assinada + $dias days" +%Y-%m-%dT%H:%M:%SZ)
sha=$(sha256sum "$pacote" | cut -d' ' -f1)
linha="versao $nome $versao $arquivo $marca $sha $assinada $vence"
printf '%s\n' "$linha" > "$versoes"
minisign -S -s "$chave" -m "$versoes" -t "$linha"
minisign -V -p "$publica" -m "$versoes"
echo "$versoes.minisig (vence em $vence)"
