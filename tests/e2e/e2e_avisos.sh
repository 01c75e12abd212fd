#!/usr/bin/env bash
# A notice on the real program: "Avisos" on the operator window's top bar opens the notices
# window; a notice typed there and Enter start it; the projector shows the red band at its top
# with the text moving leftwards between two screenshots; after its one pass the band is gone.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

# A program folder of our own; one pass per notice, the band at the top, 8 % high.
mkdir -p "$tmp/pasta/Musicas" "$tmp/pasta/Dados" "$tmp/cfg/Zentavo/Quelvana"
printf 'Primeira\r\n' > "$tmp/pasta/Musicas/A Primeira.txt"
{
  echo '[HKCU\Software\Zentavo\Quelvana]'
  echo '"AvisoVezes"="1"'
  echo '"PorcentoAviso"="8"'
  echo '"PosicaoAviso"="0"'
} > "$tmp/cfg/Zentavo/Quelvana/registro.reg"

inicia_x 1280x720
inicia_programa

espera_janelas

tela() { import -window root -crop 1280x720+1280+0 +repage "$1"; }
# Rows of the projector painted in the band's red (column 3).
linhas_vermelhas() {
  convert "$1" -crop 1x720+3+0 +repage txt:- | grep -c '#C00000' || true
}
# The leftmost white pixel of the band (the notice's left edge), or 9999 when none.
esquerda_do_texto() {
  convert "$1" -crop 1280x50+0+0 +repage -fill black +opaque white -trim -format '%O' info: 2>/dev/null \
    | sed -E 's/^\+([0-9]+)\+.*/\1/' | grep -E '^[0-9]+$' || echo 9999
}

tela "$tmp/antes.png"
eval "$(xdotool getwindowgeometry --shell "$oper")"
# "Avisos" sits on the top bar, left of "Ajuda".
xdotool mousemove $((X + WIDTH - 182)) $((Y + 16)) click 1
aviso=""
for _ in $(seq 1 50); do
  aviso=$(xdotool search --onlyvisible --name '^Avisos$' 2>/dev/null | head -n 1 || true)
  [ -n "$aviso" ] && break
  sleep 0.1
done
confere "the notices window opens" test -n "$aviso"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "Culto de oracao as 19h"
xdotool key Return
sleep 1.5
t1=$(date +%s%N); tela "$tmp/a1.png"; t1=$(( (t1 + $(date +%s%N)) / 2000000 ))
sleep 1.5
t2=$(date +%s%N); tela "$tmp/a2.png"; t2=$(( (t2 + $(date +%s%N)) / 2000000 ))
v1=$(linhas_vermelhas "$tmp/a1.png"); x1=$(esquerda_do_texto "$tmp/a1.png"); x2=$(esquerda_do_texto "$tmp/a2.png")
esperado=$(( (t2 - t1) * 15 / 100 )) # 150 pixels per second
echo "band rows $v1, text left $x1 then $x2 after $((t2 - t1)) ms (about $esperado px expected)"
confere "the band is shown at the top, 8 % high" test "$v1" -ge 55 -a "$v1" -le 59
confere "the notice moves leftwards at 150 px/s" test "$x1" -lt 1280 -a $((x1 - x2)) -ge $((esperado - 90)) -a $((x1 - x2)) -le $((esperado + 90))
# One pass: the screen's width and 1.3 of the text's width at 150 px/s, about 11 s.
sleep 10
for _ in $(seq 1 40); do
  tela "$tmp/depois.png"
  [ "$(linhas_vermelhas "$tmp/depois.png")" = 0 ] && break
  sleep 0.25
done
confere "after its pass the band is gone" test "$(linhas_vermelhas "$tmp/depois.png")" = 0
confere "the program is still running" kill -0 "$qpid"
echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
