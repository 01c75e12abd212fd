#!/usr/bin/env bash
# The theme dialog on the real program: theme 14 (a colour theme) is applied to a projected song;
# its dialog, opened from the tile's menu, is cancelled after a colour change (the projector stays
# as it was); opened again, the text colour is dragged to green on the palette, the typeface set to
# "Georgia" and the outline turned off, and "OK" shows green text on the projector at once. The
# change is in the settings and still there after a restart.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

mkdir -p "$tmp/pasta/Musicas"
printf 'Grande fidelidade\r\n\r\nTua fidelidade\r\nDia ap\xf3s dia\r\n' > "$tmp/pasta/Musicas/Fidelidade.txt"
so_temas_de_cor
inicia_x 1600x900
reg="$tmp/cfg/Zentavo/Quelvana/registro.reg"
projetor=1600x900+1280+0

abre_musica_no_tema_14() {
  inicia_programa
  espera_janelas
  eval "$(xdotool getwindowgeometry --shell "$oper")"
  ox=$X; oy=$Y
  mostra_musica fidelidade
  # Tile 14 (the first of the last row), applied by a double click.
  xdotool mousemove $((ox + 813)) $((oy + 520)) click --repeat 2 --delay 80 1
  sleep 1.5
}
verdes() { conta_pixels "$projetor" 'g>0.85 && r<0.2 && b<0.2'; }
abre_dialogo() { # the theme menu of tile 14, then "Configurar Tema"; sets $dx $dy
  xdotool mousemove $((ox + 841)) $((oy + 499)) click 1
  sleep 0.6
  xdotool mousemove $((ox + 841 + 75)) $((oy + 499 + 11)) click 1
  espera_janela 'Temas visuais'
  dx=$wx; dy=$wy
}
arrasta_cor_para_verde() { # the text colour swatch, pressed and dragged to pure green
  xdotool mousemove $((dx + 121)) $((dy + 253)) mousedown 1
  sleep 0.3
  xdotool mousemove $((dx + 150)) $((dy + 290)); sleep 0.2
  xdotool mousemove $((dx + 170)) $((dy + 314)); sleep 0.3
  xdotool mouseup 1; sleep 0.3
}

abre_musica_no_tema_14
antes=$(verdes)
abre_dialogo
arrasta_cor_para_verde
xdotool mousemove $((dx + 565)) $((dy + 373)) click 1 # "Cancelar"
sleep 1
cancelado=$(verdes)
abre_dialogo
arrasta_cor_para_verde
xdotool mousemove $((dx + 170)) $((dy + 195)) click 1 # the typeface list
sleep 0.4
xdotool type --delay 60 'Georgia'
xdotool key Return; sleep 0.3
xdotool mousemove $((dx + 27)) $((dy + 283)) click 1 # "Contorno:"
sleep 0.3
xdotool mousemove $((dx + 465)) $((dy + 373)) click 1 # "OK"
sleep 1.5
depois=$(verdes)
echo "green pixels: before $antes, after cancel $cancelado, after OK $depois"
confere "no green text before" [ "$antes" -lt 5 ]
confere "cancel leaves the theme as it was" [ "$cancelado" -lt 5 ]
confere "OK shows the new colour on the projector" [ "$depois" -gt 150 ]
confere "the colour is stored" grep -q '^"FontCor14"="65280"' "$reg"
confere "the typeface is stored" grep -q '^"FontName14"="Georgia"' "$reg"
confere "the outline is stored off" grep -q '^"FontBorda14"="0"' "$reg"
kill "$qpid"; wait "$qpid" 2>/dev/null || true; qpid=""
sleep 0.5

abre_musica_no_tema_14
reiniciado=$(verdes)
echo "green pixels after a restart: $reiniciado"
confere "a restart keeps the change" [ "$reiniciado" -gt 150 ]
confere "the program is still running" kill -0 "$qpid"
echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
