#!/usr/bin/env bash
# The internet picture search on the real program against the reference server on 127.0.0.1:
# "Buscar imagens na internet", a typed search, a click on a result previews it, "Adicionar esta
# Imagem" saves it in the pictures folder with its thumbnail, "Exibir agora" puts it behind the
# stanza on the projector (read back: its colour, and the stanza by OCR). The "Ações" menu opens
# the search too, and Escape closes it.
set -euo pipefail
programa=$1
xvfb=$2
servidor=$3
source "$(dirname "$0")/comum.sh"
source "$(dirname "$0")/servidor.sh"

mkdir -p "$tmp/servicos/imagens" "$tmp/pasta/Musicas"
convert -size 1280x720 xc:'#ff0000' "$tmp/servicos/imagens/ceu_vermelho.jpg"
musica_fidelidade
inicia_servidor
so_temas_de_cor
reg="$tmp/cfg/Zentavo/Quelvana/registro.reg"
for chave in SiteFabricante ServicoBuscaImagens; do echo "\"$chave\"=\"$site\"" >> "$reg"; done

posicao() { # $1 window id: its top left corner in $wx $wy (empty when there is none)
  wx=""; wy=""
  [ -n "$1" ] || return 0
  eval "$(xdotool getwindowgeometry --shell "$1")"
  wx=$X; wy=$Y
}

inicia_x 1600x900
projetor=1600x900+1280+0
inicia_programa
espera_janelas
eval "$(xdotool getwindowgeometry --shell "$oper")"
ox=$X; oy=$Y

# A stanza on the projector, in colour theme 1.
mostra_musica fidelidade
xdotool mousemove $((ox + 896)) $((oy + 88)) click --repeat 2 --delay 80 1
sleep 1
confere "no red on the projector yet" [ "$(conta_pixels "$projetor" 'r>0.85 && g<0.2 && b<0.2')" -lt 1000 ]

# "Buscar imagens na internet", a search typed and Enter.
xdotool mousemove $((ox + 855)) $((oy + 604)) click 1
posicao "$(espera_janela 'Quelvana - Imagens' 50)"
confere "the picture search opens" test -n "$wx"
jx=$wx; jy=$wy
sleep 0.5 # the instructions, the search box focused
xdotool key ctrl+a
xdotool type --delay 30 'ceu'
xdotool key Return
sleep 1.5
# A click on the first result: the preview, then "Adicionar esta Imagem".
xdotool mousemove $((jx + 87)) $((jy + 203)) click 1
sleep 1.5
vermelhos=$(conta_pixels "$((892))x$((458))+$((jx + 4))+$((jy + 138))" 'r>0.85 && g<0.2 && b<0.2')
echo "red in the preview: $vermelhos"
confere "the picture is previewed full size" [ "$vermelhos" -gt 10000 ]
xdotool mousemove $((jx + 450)) $((jy + 375)) click 1
pergunta=$(espera_janela '^ Quelvana$' 50)
confere "the picture is added and \"Exibir agora\" offered" test -n "$pergunta"
confere "saved in the pictures folder" [ -f "$tmp/pasta/Imagens/ceu_vermelho.jpg" ]
confere "1024 pixels wide" [ "$(identify -format '%w' "$tmp/pasta/Imagens/ceu_vermelho.jpg")" = 1024 ]
confere "with its thumbnail" [ -f "$tmp/pasta/Imagens/Mini/ceu_vermelho.jpg" ]
eval "$(xdotool getwindowgeometry --shell "$pergunta")"
xdotool mousemove $((X + 210)) $((Y + 95)) click 1 # "Exibir agora"
sleep 1.5
confere "\"Exibir agora\" closes the search" test -z "$(janela 'Quelvana - Imagens')"
vermelhos=$(conta_pixels "$projetor" 'r>0.85 && g<0.2 && b<0.2')
texto=$(le_projetor "$projetor")
echo "red: $vermelhos; projector: $texto"
confere "the picture is behind the stanza" [ "$vermelhos" -gt 20000 ]
confere "the stanza is still on the projector" grep -qi 'fidelidade' <<<"$texto"

# "Ações" -> "Baixar Imagens da Internet"; Escape closes it again.
xdotool mousemove $((ox + 979 - 326 + 28)) $((oy + 16)) click 1
sleep 0.5
xdotool key Down Down Return
posicao "$(espera_janela 'Quelvana - Imagens' 50)"
confere "the actions menu opens the picture search" test -n "$wx"
sleep 0.5
xdotool key Escape
sleep 0.5
confere "Escape closes it" test -z "$(janela 'Quelvana - Imagens')"
confere "the program is still running" kill -0 "$qpid"
echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
