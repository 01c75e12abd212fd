#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch root and finds the
# program, its menu entry, its icon and the sample data; the unpacked program starts and fills a
# new data folder from the package's samples; every dependency is a package of the archive; the
# unpacked program loads its SWORD reader from the package when a verse of a module is shown.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'kill "$qpid" 2>/dev/null || true; [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$tmp"' EXIT
qpid=""; xpid=""
passou=0; falhou=0
confere() { local d=$1; shift; if "$@"; then passou=$((passou + 1)); echo "ok: $d"; else falhou=$((falhou + 1)); echo "FAILED: $d"; fi; }

(cd "$build" && cpack -G DEB -B "$tmp/saida" >/dev/null)
deb=$(ls "$tmp"/saida/quelvana_*.deb)
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"
dpkg-deb -x "$deb" "$tmp/raiz"
r="$tmp/raiz/usr"
confere "the program is in /usr/bin" test -x "$r/bin/quelvana"
desktop="$r/share/applications/quelvana.desktop"
confere "the menu entry runs the program" grep -qx 'Exec=quelvana' "$desktop"
confere "the menu entry names the icon" grep -qx 'Icon=quelvana' "$desktop"
confere "the entry is an application" grep -qx 'Type=Application' "$desktop"
icone="$r/share/icons/hicolor/256x256/apps/quelvana.png"
confere "the icon is a 256x256 picture" test "$(identify -format '%m %wx%h' "$icone" 2>/dev/null)" = "PNG 256x256"
confere "the sample songs are there" test -n "$(ls "$r/share/quelvana/dados/Musicas")"
confere "the help page is there" test -f "$r/share/quelvana/dados/Ajuda.html"

# Every dependency is a package Debian 12 has.
faltam=""
for p in $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g'); do
  apt-cache show "$p" >/dev/null 2>&1 || faltam="$faltam $p"
done
confere "every dependency is in the archive${faltam:+ (missing:$faltam)}" test -z "$faltam"

# The unpacked program starts and takes its samples from the package.
QUELVANA_PASTA="$tmp/pasta" XDG_CONFIG_HOME="$tmp/cfg" XDG_DATA_HOME="$tmp/data" HOME="$tmp" \
  QT_QPA_PLATFORM=offscreen "$r/bin/quelvana" >"$tmp/log" 2>&1 &
qpid=$!
for _ in $(seq 1 50); do [ -n "$(ls "$tmp/pasta/Musicas" 2>/dev/null)" ] && break; sleep 0.1; done
sleep 1
confere "the packaged program runs" kill -0 "$qpid"
confere "it fills a new data folder from the package" \
  test "$(ls "$tmp/pasta/Musicas" | wc -l)" = "$(ls "$r/share/quelvana/dados/Musicas" | wc -l)"
kill "$qpid" 2>/dev/null || true

# libsword is reached through the program's own reader, installed beside it and loaded from there
# when a verse of a SWORD module is first shown (here the KJV module, the only version, chosen in an earlier run).
leitor=$(find "$r/lib" -name libquelvana_sword.so | head -n 1)
confere "the SWORD reader is in the package" test -n "$leitor"
confere "every library the reader needs is there" bash -c "! ldd '$leitor' | grep -q 'not found'"
if [ -f /usr/share/sword/mods.d/engKJV2006eb.conf ]; then
  read -r display xpid < <(bash "$(dirname "$0")/../../scripts/xvfb-duas-telas.sh" 1600x900)
  rm -rf "$tmp/pasta2"; mkdir -p "$tmp/pasta2/Musicas" "$tmp/pasta2/Dados" "$tmp/cfg2/Zentavo/Quelvana"
  # An English module is current only once the operator chose it: here, in an earlier run.
  printf '[Biblias]\r\nDefaultText=sword:engKJV2006eb\r\n' >"$tmp/pasta2/Dados/Config.dat"
  # The maker's services at a closed local port: the test never leaves the machine.
  printf '[HKCU\\Software\\Zentavo\\Quelvana]\n"SiteFabricante"="http://127.0.0.1:9"\n' \
    >"$tmp/cfg2/Zentavo/Quelvana/registro.reg"
  QUELVANA_PASTA="$tmp/pasta2" XDG_CONFIG_HOME="$tmp/cfg2" XDG_DATA_HOME="$tmp/data2" \
    QUELVANA_SWORD=/usr/share/sword DISPLAY=$display QT_QPA_PLATFORM=xcb "$r/bin/quelvana" \
    >"$tmp/log2" 2>&1 &
  qpid=$!
  oper=""
  for _ in $(seq 1 100); do
    oper=$(DISPLAY=$display xdotool search --onlyvisible --name '^Quelvana$' 2>/dev/null | head -n 1 || true)
    [ -n "$oper" ] && break
    sleep 0.2
  done
  sleep 1
  confere "the reader is not loaded at start" bash -c "! grep -q libquelvana_sword /proc/$qpid/maps"
  eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$oper")"
  # The Bible tab, a reference added with Enter and shown with Enter.
  DISPLAY=$display xdotool mousemove $((X + 183)) $((Y + 52)) click 1; sleep 0.4
  DISPLAY=$display xdotool type --delay 60 'joa3 16'
  DISPLAY=$display xdotool key Return; sleep 0.3
  DISPLAY=$display xdotool key Down; sleep 0.2
  DISPLAY=$display xdotool key Return; sleep 1
  confere "a verse shown loads the reader from the package" grep -q "$leitor" "/proc/$qpid/maps"
  kill "$qpid" 2>/dev/null || true
else
  echo "skipped: the reader's loading (sword-text-kjv is not installed)"
fi

echo "$passou passed, $falhou failed"
[ "$falhou" -eq 0 ]
