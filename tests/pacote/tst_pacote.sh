#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch root and finds the
# program, its menu entry, its icon and the sample data; the unpacked program starts and fills a
# new data folder from the package's samples; every dependency is a package of the archive.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'kill "$qpid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
qpid=""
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

echo "$passou passed, $falhou failed"
[ "$falhou" -eq 0 ]
