#!/usr/bin/env bash
# Proves the two README commands on a fresh minimal Debian 12, which a prepared machine cannot
# fool: a package installed by hand here is not there.
#   1. debootstrap makes a minimal Debian 12 (bookworm, variant minbase) in a temporary folder;
#   2. a clean clone of this checkout's committed HEAD is copied into it (and ../shared/biblias,
#      the Bíblia Livre the Bible tests read, beside it as CI has it);
#   3. inside it (chroot, with /proc, /dev and a tmpfs /tmp mounted):
#      - the run command: only the program's packages are installed, the program is built and
#        started (offscreen), and it must still be running after a few seconds;
#      - the test command: the rest is installed, and the build and the tests run as in
#        scripts/testar.sh (the sanitizer build only with --completo: it needs no other package);
#      - the run command again on a virtual display: the operator window must appear.
#   The mounts are always undone and the folder removed on exit.
# Usage (root, or a user with sudo; needs the Debian package registry):
#   bash scripts/sistema-novo.sh [--completo]
# Environment: ESPELHO, the Debian mirror (default http://deb.debian.org/debian);
#   SISTEMA_NOVO_MANTER=1 keeps the folder for a look afterwards (the mounts are still undone).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then exec sudo -E bash "$0" "$@"; fi

completo=0
case "${1:-}" in
  --completo) completo=1 ;;
  "") ;;
  *) echo "uso: $0 [--completo]" >&2; exit 2 ;;
esac
espelho=${ESPELHO:-http://deb.debian.org/debian}
for c in debootstrap git; do
  command -v "$c" >/dev/null || { echo "falta $c: bash scripts/instalar-dependencias.sh" >&2; exit 1; }
done

inicio=$SECONDS
passo() { echo "== sistema novo ($((SECONDS - inicio)) s): $*"; }

raiz=$(mktemp -d /var/tmp/quelvana-sistema-novo.XXXXXX)
montado() { grep -q " $raiz/" /proc/mounts; }
limpa() {
  local rc=$?
  # Whatever the tests left running in there (an Xvfb, the program) holds its mounts.
  local p
  for p in /proc/[0-9]*; do
    if [ "$(readlink "$p/root" 2>/dev/null)" = "$raiz" ]; then kill -9 "${p#/proc/}" 2>/dev/null || true; fi
  done
  umount -R "$raiz/dev" 2>/dev/null || umount -R -l "$raiz/dev" 2>/dev/null || true
  umount "$raiz/proc" 2>/dev/null || umount -l "$raiz/proc" 2>/dev/null || true
  umount "$raiz/tmp" 2>/dev/null || umount -l "$raiz/tmp" 2>/dev/null || true
  # debootstrap mounts /proc and /sys itself while it works; a failed run may leave them.
  umount -R "$raiz/sys" 2>/dev/null || umount -R -l "$raiz/sys" 2>/dev/null || true
  [ "${SISTEMA_NOVO_MANTER:-0}" = 1 ] || rm -f "$raiz.log"
  if montado; then
    # Never remove a folder with the host's /dev still under it.
    echo "sistema novo: $raiz still has mounts; left in place" >&2
  elif [ "${SISTEMA_NOVO_MANTER:-0}" = 1 ]; then
    echo "sistema novo: kept in $raiz"
  else
    rm -rf --one-file-system "$raiz"
  fi
  exit "$rc"
}
trap limpa EXIT
trap 'exit 130' INT TERM

passo "debootstrap bookworm ($espelho) in $raiz"
debootstrap --variant=minbase bookworm "$raiz" "$espelho" >"$raiz.log" 2>&1 ||
  { tail -n 30 "$raiz.log"; exit 1; }
# As a freshly installed Debian 12: the updates and the security archive too; no service starts.
cat >"$raiz/etc/apt/sources.list" <<EOF
deb $espelho bookworm main
deb $espelho bookworm-updates main
deb ${ESPELHO_SEGURANCA:-http://deb.debian.org/debian-security} bookworm-security main
EOF
printf '#!/bin/sh\nexit 101\n' >"$raiz/usr/sbin/policy-rc.d"
chmod +x "$raiz/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$raiz/etc/resolv.conf"
# The names the installer writes (debootstrap writes none): "localhost" is what a browser's
# driver is reached by.
[ -s "$raiz/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$raiz/etc/hosts"

passo "clean clone of $(git rev-parse --short HEAD)"
git clone -q --no-hardlinks "$PWD" "$raiz/root/quelvana"
# The shared test data CI keeps beside the checkout (the whole Bíblia Livre), beside the clone too.
if [ -d ../shared/biblias ]; then
  mkdir -p "$raiz/root/shared"
  cp -r ../shared/biblias "$raiz/root/shared/"
fi

mount -t proc proc "$raiz/proc"
mount --rbind /dev "$raiz/dev"
mount --make-rslave "$raiz/dev"
mount -t tmpfs tmpfs "$raiz/tmp"

registro="$raiz.log"
dentro() { # runs $1 in the new system, in the clone, with a clean environment as CI has it;
  # its output goes to $registro, whose end is shown when it fails
  if ! chroot "$raiz" /usr/bin/env -i HOME=/root LANG=C.UTF-8 CI=true \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    QUELVANA_SISTEMA_NOVO=dentro QUELVANA_SANITIZADORES="$completo" \
    bash -c "cd /root/quelvana || exit 1; $1" >"$registro" 2>&1; then
    tail -n 150 "$registro"
    echo "sistema novo: FAILED ($((SECONDS - inicio)) s)"
    exit 1
  fi
}

passo "the run command: program packages only, build, start"
dentro '
  QT_QPA_PLATFORM=offscreen QUELVANA_PASTA=/tmp/igreja bash scripts/executar.sh >/tmp/executar.log 2>&1 &
  pid=$!
  # executar.sh ends by replacing itself with the program: wait for that, then let it run.
  for _ in $(seq 1 1800); do
    kill -0 $pid 2>/dev/null || break
    case "$(readlink /proc/$pid/exe)" in */quelvana) break ;; esac
    sleep 1
  done
  sleep 8
  if ! kill -0 $pid 2>/dev/null || [ "$(basename "$(readlink /proc/$pid/exe)")" != quelvana ]; then
    tail -n 40 /tmp/executar.log
    echo "sistema novo: the run command did not start the program"
    exit 1
  fi
  kill $pid; wait $pid 2>/dev/null || true
  [ -d /tmp/igreja/Musicas ] || { echo "sistema novo: no program folder made"; exit 1; }
  echo "the program ran"'
echo "the program ran"

passo "the test command"
dentro 'bash scripts/testar.sh'
grep -E '^[0-9]+% tests passed|tests failed' "$registro" || true

# With a display (the tests brought Xvfb), the run command shows the operator window.
passo "the run command on a display"
dentro '
  read -r display xpid < <(bash scripts/xvfb-duas-telas.sh 1920x1080)
  QUELVANA_PASTA=/tmp/igreja DISPLAY=$display bash scripts/executar.sh >/tmp/executar.log 2>&1 &
  pid=$!
  janela=""
  for _ in $(seq 1 300); do
    janela=$(DISPLAY=$display xdotool search --onlyvisible --name "^Quelvana$" 2>/dev/null | head -n 1 || true)
    [ -n "$janela" ] && break
    sleep 0.2
  done
  kill $pid $xpid 2>/dev/null || true
  [ -n "$janela" ] || { tail -n 40 /tmp/executar.log; echo "sistema novo: no operator window"; exit 1; }'
echo "the operator window was shown"
passo "passed"
