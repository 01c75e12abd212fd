#!/usr/bin/env bash
# The real program against the reference server of the services on 127.0.0.1: a mandatory update
# enforced at start (downloaded, checked and handed to a stand-in installer), the maker's signed
# version file trusted over the reply (an older one replayed refused, a release held back
# installed all the same), an announcement
# shown and then turned off for good, and a hostile server that leaves the program responsive
# and writes nothing outside the program's folders.
set -euo pipefail
programa=$1
xvfb=$2
servidor=$3
source "$(dirname "$0")/comum.sh"
source "$(dirname "$0")/servidor.sh"

configura() { # the settings: the services at $site, the stand-in installer; the newest signed
  # version file the program saw stays remembered
  local reg="$tmp/cfg/Zentavo/Quelvana/registro.reg" vista=''
  [ -f "$reg" ] && vista=$(grep '^"VersaoAssinadaVista"=' "$reg" || true)
  mkdir -p "$tmp/cfg/Zentavo/Quelvana"
  printf '[HKCU\\Software\\Zentavo\\Quelvana]\n"SiteFabricante"="%s"\n"ComandoInstalador"="%s %%1"\n' \
    "$site" "$tmp/instalador.sh" > "$reg"
  if [ -n "$vista" ]; then printf '%s\n' "$vista" >> "$reg"; fi
}

chaves="$(cd "$(dirname "$0")/../chaves" && pwd)"
assinar_pacote="$(cd "$(dirname "$0")/../.." && pwd)/scripts/assinar-pacote.sh"
assinar() { # the maker's script, with the test key: the package $1 and its version file
  CHAVE_PUBLICA="$chaves/teste.pub" bash "$assinar_pacote" "$chaves/teste.key" "$@" \
    >/dev/null </dev/null
}
pacote() { # $1 file, $2 Package, $3 Version: a real Debian package for this machine, 300 KB
  local raiz; raiz=$(mktemp -d "$tmp/raiz.XXXX")
  mkdir -p "$raiz/DEBIAN" "$raiz/usr/share/quelvana-teste"
  printf 'Package: %s\nVersion: %s\nArchitecture: %s\nMaintainer: Teste <t@example.org>\nDescription: teste\n' \
    "$2" "$3" "$(dpkg --print-architecture)" > "$raiz/DEBIAN/control"
  head -c 300000 /dev/urandom > "$raiz/usr/share/quelvana-teste/dados"
  dpkg-deb --root-owner-group -Zgzip --build "$raiz" "$1" >/dev/null
  rm -rf "$raiz"
}
assina() { # $1 package, $2 key (teste: the maker's for this build; outra: someone else's), $3
  # output: signed as the maker's script signs a mandatory release
  minisign -S -s "$chaves/$2.key" -m "$1" -x "${3:-$1.minisig}" \
    -t "$(dpkg-deb -f "$1" Package) $(dpkg-deb -f "$1" Version) $(basename "$1") obrigatorio" \
    >/dev/null </dev/null
}
sem_download() { # for 5 s no download window and no message box: nothing was taken as mandatory
  local w
  for _ in $(seq 1 50); do
    [ -n "$(janela 'Zentavo Update')" ] && return 1
    for w in $(xdotool search --onlyvisible --name '^Quelvana$' 2>/dev/null || true); do
      [ "$w" != "$oper" ] && [ "$(largura "$w")" != 979 ] && return 1
    done
    sleep 0.1
  done
}

mkdir -p "$tmp/servicos/update" "$tmp/servicos/comunicado" "$tmp/casa/Downloads"
export HOME="$tmp/casa"
servido="$tmp/servicos/update/quelvana_99.0.0_amd64.deb"
pacote "$servido" quelvana 99.0.0
# An older release's version file, signed first: what a replaying service would keep serving.
pacote "$tmp/servicos/update/quelvana_98.0.0_amd64.deb" quelvana 98.0.0
assinar "$tmp/servicos/update/quelvana_98.0.0_amd64.deb" --obrigatorio
mv "$tmp/servicos/update/versao.txt.minisig" "$tmp/servicos/update/versao.txt.minisig.antiga"
sleep 1.1
assinar "$servido" --obrigatorio
printf 'versao=99.0.0\narquivo=quelvana_99.0.0_amd64.deb\nobrigatorio=sim\n' \
  > "$tmp/servicos/update/update.ini"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/instalado.txt"\n' "$tmp" > "$tmp/instalador.sh"
chmod +x "$tmp/instalador.sh"

inicia_x 1600x900

# 1. A mandatory update at start: the download window without a question, the package
#    checked, the installer asked for and called with it, the program ended.
inicia_servidor
configura
inicia_programa
oper=$(espera_operador)
confere "the operator window opens" test -n "$oper"
caixa Return # "O Quelvana será fechado..." - Sim
for _ in $(seq 1 100); do [ -s "$tmp/instalado.txt" ] && break; sleep 0.1; done
# Checked and installed from a folder only this user can enter, not from Downloads.
privada="$tmp/cache/Zentavo/Quelvana/atualizacao"
baixado="$privada/Instalar-Quelvana.deb"
confere "the installer is called with the signed package, from the private folder" \
  test "$(cat "$tmp/instalado.txt" 2>/dev/null)" = "$baixado"
confere "the package handed over is the one the server offers" cmp -s "$baixado" "$servido"
confere "the private folder is this user's alone" test "$(stat -c %a "$privada")" = 700
for _ in $(seq 1 50); do kill -0 "$qpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$qpid" 2>/dev/null && kill "$qpid"
codigo=0; wait "$qpid" || codigo=$?
confere "the program ends with code 1 for the installer" test "$codigo" = 1
qpid=""
for _ in $(seq 1 50); do [ -z "$(janela '^Quelvana')" ] && break; sleep 0.1; done
confere "the newest signed version file seen is remembered" \
  grep -q '^"VersaoAssinadaVista"=".* 99.0.0"' "$tmp/cfg/Zentavo/Quelvana/registro.reg"

# 1b. An optional update, asked for from the help menu: offered, downloaded, checked, handed over.
#     (Root may install packages; another user is sent to the maker's download page instead.)
if [ "$(id -u)" = 0 ]; then
  rm -f "$tmp/instalado.txt" "$baixado"
  sed -i 's/^obrigatorio=.*/obrigatorio=nao/' "$tmp/servicos/update/update.ini"
  assinar "$servido" --so-versao --opcional
  inicia_programa
  oper=$(espera_operador)
  sleep 3 # the start-up checks find nothing mandatory
  confere "an optional update is not forced at start" test ! -e "$baixado"
  eval "$(xdotool getwindowgeometry --shell "$oper")"
  xdotool mousemove $((X + 979 - 150 + 28)) $((Y + 14)) click 1 # "Ajuda"
  sleep 0.5
  xdotool key Down Down Return # "Verificar Atualizações"
  caixa Return # "Você está utilizando a versão ... Deseja atualizar ...?" - Sim
  caixa Return # "O Quelvana será fechado ..." - Sim
  for _ in $(seq 1 100); do [ -s "$tmp/instalado.txt" ] && break; sleep 0.1; done
  confere "the optional update is handed to the installer" \
    test "$(cat "$tmp/instalado.txt" 2>/dev/null)" = "$baixado"
  encerra_programa
  sed -i 's/^obrigatorio=.*/obrigatorio=sim/' "$tmp/servicos/update/update.ini"
  assinar "$servido" --so-versao --obrigatorio
fi

# 2. A tampered package (the server changes a byte on the way) is refused: deleted, nothing
#    run, the operator told, the program goes on.
rm -f "$tmp/instalado.txt" "$baixado"
inicia_servidor --hostil adulterado
configura
inicia_programa
oper=$(espera_operador)
confere "the program starts" test -n "$oper"
caixa Return # "O arquivo baixado não confere..." - OK
sleep 2
confere "a package that does not match is not installed" test ! -e "$tmp/instalado.txt"
confere "and is deleted" test ! -e "$baixado"
confere "the program goes on" kill -0 "$qpid"
encerra_programa

# 2b. A reply marked mandatory whose package has no valid signature of the maker's saying so for
#     that version: none, one made with another key, another package's; and a package signed by
#     the maker but named otherwise. None is taken as mandatory: no window, no question, nothing
#     downloaded or run, the program goes on.
assina "$servido" outra "$servido.minisig.outra"
pacote "$tmp/servicos/update/quelvana_98.0.0_amd64.deb" quelvana 98.0.0
assina "$tmp/servicos/update/quelvana_98.0.0_amd64.deb" teste
pacote "$tmp/servicos/update/outro_99.0.0_amd64.deb" outro 99.0.0
assina "$tmp/servicos/update/outro_99.0.0_amd64.deb" teste
for modo in sem-assinatura outra-chave outro-arquivo outro-nome; do
  rm -f "$tmp/instalado.txt" "$baixado"
  if [ "$modo" = outro-nome ]; then
    printf 'versao=99.0.0\narquivo=outro_99.0.0_amd64.deb\nobrigatorio=sim\n' \
      > "$tmp/servicos/update/update.ini"
    inicia_servidor
  else
    inicia_servidor --hostil "$modo"
  fi
  configura
  inicia_programa
  oper=$(espera_operador)
  confere "$modo: not taken as mandatory" sem_download
  confere "$modo: nothing is handed to the installer" test ! -e "$tmp/instalado.txt"
  confere "$modo: the package is deleted" test ! -e "$baixado"
  confere "$modo: the program goes on" kill -0 "$qpid"
  encerra_programa
done
printf 'versao=99.0.0\narquivo=quelvana_99.0.0_amd64.deb\nobrigatorio=sim\n' \
  > "$tmp/servicos/update/update.ini"

# 2c. A service replaying an older version file the maker signed (naming 98.0.0) after the program
#     saw the newer one: refused, nothing taken as mandatory, nothing installed.
rm -f "$tmp/instalado.txt" "$baixado"
inicia_servidor --hostil versao-antiga
configura
inicia_programa
oper=$(espera_operador)
confere "a replayed older version file: not taken as mandatory" sem_download
confere "a replayed older version file: nothing is handed to the installer" \
  test ! -e "$tmp/instalado.txt"
confere "a replayed older version file: the program goes on" kill -0 "$qpid"
encerra_programa

# 2d. A service holding the latest back ("no update") while the maker's version file names it as
#     mandatory: the program offers it all the same, downloads it from the update folder, checks
#     it and hands it to the installer.
rm -f "$tmp/instalado.txt" "$baixado"
printf 'versao=0.0.1\narquivo=quelvana_99.0.0_amd64.deb\nobrigatorio=nao\n' \
  > "$tmp/servicos/update/update.ini"
inicia_servidor
configura
inicia_programa
oper=$(espera_operador)
caixa Return # "O Quelvana será fechado..." - Sim
for _ in $(seq 1 100); do [ -s "$tmp/instalado.txt" ] && break; sleep 0.1; done
confere "a release held back by the service is installed all the same" \
  test "$(cat "$tmp/instalado.txt" 2>/dev/null)" = "$baixado"
confere "the package held back is the one the maker signed" cmp -s "$baixado" "$servido"
encerra_programa

# 3. An announcement: shown at start, from the second showing with the box that turns it off.
#    (A service without a version file, as an older one: the reply's "no update" stands.)
mkdir -p "$tmp/guardado"
mv "$tmp/servicos/update/versao.txt" "$tmp/servicos/update/versao.txt.minisig" "$tmp/guardado/"
printf 'versao=0.0.1\narquivo=quelvana_99.0.0_amd64.deb\nobrigatorio=nao\n' \
  > "$tmp/servicos/update/update.ini"
printf 'chave=natal2026\npagina=natal.html\n' > "$tmp/servicos/comunicado/comunicado.ini"
printf '<html><body><h1>Culto de Natal</h1><p>Dia 24 as 19h</p></body></html>' \
  > "$tmp/servicos/comunicado/natal.html"
inicia_servidor
configura
config_dat="$tmp/pasta/Dados/Config.dat"
for vez in 1 2 3; do
  inicia_programa
  oper=$(espera_operador)
  com=$(espera_janela '^ZENTAVO$' 60)
  if [ "$vez" = 3 ]; then
    confere "an announcement turned off is not shown again" test -z "$com"
  else
    confere "the announcement is shown (showing $vez)" test -n "$com"
    if [ -n "$com" ]; then
      sleep 1
      eval "$(xdotool getwindowgeometry --shell "$com")"
      if [ "$vez" = 2 ]; then
        xdotool mousemove $((X + 20)) $((Y + HEIGHT - 22)) click 1 # "Não exibir..."
        sleep 0.3
      fi
      xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT - 22)) click 1 # "Fechar"
      sleep 0.5
      confere "\"Fechar\" closes it" test -z "$(janela '^ZENTAVO$')"
    fi
  fi
  encerra_programa
done
confere "the first showing is noted" grep -qa 'Shownatal2026=S' "$config_dat"
confere "the box turned it off" grep -qa '^natal2026=N' "$config_dat"

# 4. Hostile servers (a reply that trickles for ever, one announced as 4 GB, a redirect loop, a
#    wrong content type, paths in the file fields):
#    the operator window types and searches while the program waits, and nothing is written
#    outside the program's folders.
touch "$tmp/marca"
for modo in lento enorme laco tipo; do
  inicia_servidor --hostil "$modo"
  configura
  inicia_programa
  oper=$(espera_operador)
  sleep 1.5 # the start-up checks are waiting on the server now
  eval "$(xdotool getwindowgeometry --shell "$oper")"
  import -window root -crop "356x404+$((X + 16))+$((Y + 128))" +repage "$tmp/lista1.png"
  xdotool mousemove $((X + 100)) $((Y + 108)) click 1
  xdotool type --delay 30 'Rocha'
  mudou=nao
  for _ in $(seq 1 20); do
    sleep 0.1
    import -window root -crop "356x404+$((X + 16))+$((Y + 128))" +repage "$tmp/lista2.png"
    if [ "$(compare -metric AE "$tmp/lista1.png" "$tmp/lista2.png" null: 2>&1 || true)" != 0 ]; then
      mudou=sim; break
    fi
  done
  confere "the search answers within 2 s while the server is $modo" test "$mudou" = sim
  sleep 3
  confere "the program is alive with a $modo server" kill -0 "$qpid"
  encerra_programa
done
# Paths in the file fields of a mandatory update's reply: nothing is fetched from them (its
# signature cannot be read, so it is not taken as mandatory), the program goes on.
mv "$tmp/guardado/versao.txt" "$tmp/guardado/versao.txt.minisig" "$tmp/servicos/update/"
printf 'versao=99.0.0\narquivo=quelvana_99.0.0_amd64.deb\nobrigatorio=sim\n' \
  > "$tmp/servicos/update/update.ini"
rm -f "$tmp/instalado.txt"
inicia_servidor --hostil caminho
configura
inicia_programa
oper=$(espera_operador)
confere "a reply with paths is not taken as mandatory" sem_download
confere "a path in the installer field installs nothing" test ! -e "$tmp/instalado.txt"
confere "the program is alive after a reply with paths" kill -0 "$qpid"
encerra_programa
fora=$(find "$tmp" -newer "$tmp/marca" -type f \
  ! -path "$tmp/pasta/*" ! -path "$tmp/cfg/*" ! -path "$tmp/data/*" ! -path "$tmp/casa/.cache/*" \
  ! -path "$tmp/cache/*" \
  ! -path "$tmp/servicos/*" \
  ! -name 'log' ! -name 'servidor.log' ! -name 'lista?.png' | head)
confere "nothing is written outside the program's folders" test -z "$fora"
[ -z "$fora" ] || echo "$fora"

echo "$passou passed, $falhou failed"
[ "$falhou" -eq 0 ]
