#!/usr/bin/env bash
# The operator's keyboard on the real program: from the search box (Down to the list, Down to a
# song, Enter) the title is projected; Down steps two stanzas; holding CTRL while stepping three
# more keeps the projection still; releasing CTRL projects only the last one. Checked from
# screenshots of the projector screen: stanza k of the test song has k lines, so the height of
# what is drawn tells which stanza is on the screen.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

# A program folder of our own: two songs, only colour themes 1 and 14 in the rotation.
mkdir -p "$tmp/pasta/Musicas" "$tmp/cfg/Zentavo/Quelvana"
printf 'Primeira\r\n' > "$tmp/pasta/Musicas/A Primeira.txt"
printf 'Um\r\n\r\nDois\r\nDois\r\n\r\nTres\r\nTres\r\nTres\r\n\r\nQuatro\r\nQuatro\r\nQuatro\r\nQuatro\r\n\r\nCinco\r\nCinco\r\nCinco\r\nCinco\r\nCinco\r\n' \
  > "$tmp/pasta/Musicas/B Cinco Estrofes.txt"
so_temas_de_cor

inicia_x 1600x900
inicia_programa

espera_janelas

tela() { # screenshot of the projector screen into $1
  import -window root -crop 1600x900+1280+0 +repage "$1"
}
altura() { # height of what is drawn on the projector (uniform background trimmed away)
  convert "$1" -fuzz 10% -trim -format '%h' info:
}
iguais() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
espera() { sleep 0.6; } # the fade takes 200 ms

# Click into the search box, then the keys.
eval "$(xdotool getwindowgeometry --shell "$oper")"
xdotool mousemove $((X + 100)) $((Y + 108)) click 1
sleep 0.3
xdotool key Down; sleep 0.2
xdotool key Down; sleep 0.2
xdotool key Return; espera
tela "$tmp/titulo.png"
xdotool key Down; espera
tela "$tmp/e1.png"
xdotool key Down; espera
tela "$tmp/e2.png"
xdotool keydown ctrl; sleep 0.2
for k in 3 4 5; do
  xdotool key Down; espera
  tela "$tmp/ctrl$k.png"
done
xdotool keyup ctrl; espera
tela "$tmp/final.png"

ht=$(altura "$tmp/titulo.png"); h1=$(altura "$tmp/e1.png"); h2=$(altura "$tmp/e2.png"); h5=$(altura "$tmp/final.png")
echo "heights: title $ht, stanza 1 $h1, stanza 2 $h2, after CTRL $h5"
confere "the title is projected" test "$ht" -gt 20 -a "$ht" -lt 600
confere "the title is not the first stanza" bash -c "! compare -metric AE '$tmp/titulo.png' '$tmp/e1.png' null: 2>/dev/null"
confere "stanza 1 then stanza 2 (taller)" test "$h2" -gt "$h1"
for k in 3 4 5; do
  confere "while CTRL is held the projection stays on stanza 2 ($k)" iguais "$tmp/ctrl$k.png" "$tmp/e2.png"
done
# k lines are as tall as one line plus k-1 line steps; the step is stanza 2 minus stanza 1.
esperado=$((h1 + 4 * (h2 - h1)))
confere "after CTRL the last stanza is projected (five lines, about $esperado)" test $((h5 - esperado)) -ge -12 -a $((h5 - esperado)) -le 12
confere "the program is still running" kill -0 "$qpid"
echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
