#!/usr/bin/env bash
# The picture gallery on the real program: "Galeria de Imagens" and a double click put a picture
# behind the stanza on the projector (read back: its colour, and the stanza's text by OCR); Down
# goes on to the next stanza over it. The theme dialog's "Usar imagem de fundo" opens the gallery
# in its "Escolher" mode and the picture chosen becomes theme 14's (settings, and the projector
# once the theme is applied). "Adicionar Imagens " copies a picture from another folder in, with
# its thumbnail.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

mkdir -p "$tmp/pasta/Musicas" "$tmp/pasta/Imagens/Mini" "$tmp/fora"
musica_fidelidade
# Two pictures whose thumbnails are older than any other: the first two cells of the grid.
convert -size 800x600 xc:'#ff0000' "$tmp/pasta/Imagens/vermelho.jpg"
convert -size 160x120 xc:'#ff0000' "$tmp/pasta/Imagens/Mini/vermelho.jpg"
convert -size 800x600 xc:'#00ff00' "$tmp/pasta/Imagens/verde.jpg"
convert -size 160x120 xc:'#00ff00' "$tmp/pasta/Imagens/Mini/verde.jpg"
touch -d '2020-01-01 08:00' "$tmp/pasta/Imagens/Mini/vermelho.jpg"
touch -d '2020-01-02 08:00' "$tmp/pasta/Imagens/Mini/verde.jpg"
convert -size 640x480 xc:'#0000ff' "$tmp/fora/azul.jpg"
so_temas_de_cor
inicia_x 1600x900
reg="$tmp/cfg/Zentavo/Quelvana/registro.reg"
projetor=1600x900+1280+0
inicia_programa
espera_janelas
eval "$(xdotool getwindowgeometry --shell "$oper")"
ox=$X; oy=$Y

conta() { conta_pixels "$projetor" "$1"; }
janela() { espera_janela "$1"; }
celula() { # $1 k: the centre of cell k (1 or 2) of the gallery's grid, in the screen
  cx=$((wx + 4 + 10 + 60 + ($1 - 1) * 140)); cy=$((wy + 32 + 10 + 45))
}

# A stanza on the projector.
mostra_musica fidelidade
# Theme 1 (of the two in the rotation) on screen, so theme 14 stays a colour theme.
xdotool mousemove $((ox + 896)) $((oy + 88)) click --repeat 2 --delay 80 1
sleep 1
xdotool key Down; sleep 1

# "Galeria de Imagens", a double click on the red picture.
xdotool mousemove $((ox + 855)) $((oy + 575)) click 1
janela 'Galeria de Imagens'
celula 1
xdotool mousemove $cx $cy click --repeat 2 --delay 80 1
sleep 1.5
vermelhos=$(conta 'r>0.85 && g<0.2 && b<0.2')
texto=$(le_projetor "$projetor")
echo "red: $vermelhos; projector: $texto"
confere "the picture is behind the stanza" [ "$vermelhos" -gt 20000 ]
confere "the stanza is still on the projector" grep -qi 'fidelidade' <<<"$texto"
xdotool key Down; sleep 1
texto=$(le_projetor "$projetor")
echo "after Down: $texto"
confere "Down goes on to the next stanza" grep -qiE 'tua fidelidade|dia ap' <<<"$texto"
confere "over the same picture" [ "$(conta 'r>0.85 && g<0.2 && b<0.2')" -gt 20000 ]

# Theme 14's dialog: "Usar imagem de fundo", then "Trocar Imagem" opens the gallery to choose;
# the green picture.
xdotool mousemove $((ox + 841)) $((oy + 499)) click 1
sleep 0.6
xdotool mousemove $((ox + 841 + 75)) $((oy + 499 + 11)) click 1
janela 'Temas visuais'
dx=$wx; dy=$wy
xdotool mousemove $((dx + 28)) $((dy + 66)) click 1
sleep 0.5
xdotool mousemove $((dx + 211)) $((dy + 98)) click 1 # "Trocar Imagem"
janela 'Galeria de Imagens'
celula 2
xdotool mousemove $cx $cy click --repeat 2 --delay 80 1
sleep 1
xdotool mousemove $((dx + 465)) $((dy + 373)) click 1 # "OK"
sleep 1
confere "theme 14 takes the chosen picture" grep -q "^\"img14\"=\".*/Imagens/verde.jpg\"" "$reg"
confere "as a picture theme" grep -q '^"Tipo14"="Imagem"' "$reg"
xdotool mousemove $((ox + 813)) $((oy + 520)) click --repeat 2 --delay 80 1
sleep 1.5
verdes=$(conta 'g>0.85 && r<0.2 && b<0.2')
echo "green: $verdes"
confere "the theme shows its new picture" [ "$verdes" -gt 20000 ]

# "Adicionar Imagens ": a picture from another folder.
xdotool mousemove $((ox + 855)) $((oy + 575)) click 1
janela 'Galeria de Imagens'
gx=$wx; gy=$wy
xdotool mousemove $((gx + 50)) $((gy + 528)) click 1
janela 'Selecione o arquivo de imagem'
xdotool type --delay 20 "$tmp/fora/azul.jpg"
xdotool key Return
sleep 1.5
confere "the picture is copied in" [ -f "$tmp/pasta/Imagens/azul.jpg" ]
confere "with its thumbnail" [ -f "$tmp/pasta/Imagens/Mini/azul.jpg" ]
xdotool mousemove $((gx + 745)) $((gy + 527)) click 1 # "Cancelar"
sleep 0.5
confere "the program is still running" kill -0 "$qpid"
echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
