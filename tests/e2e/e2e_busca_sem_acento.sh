#!/usr/bin/env bash
# A search typed without accents on the real program: "crianca" in the search box lists the song
# named "Criança Feliz" (stored in Windows-1252), and Down, Enter projects its title, read back
# from the projector by OCR.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

mkdir -p "$tmp/pasta/Musicas"
# Windows-1252, as a library brought from another computer holds it.
printf 'Alegria de crian\xe7a\r\nNo cora\xe7\xe3o do Pai\r\n' > "$tmp/pasta/Musicas/Crian\xe7a Feliz.txt"
printf 'Brilham as estrelas\r\n' > "$tmp/pasta/Musicas/Outra Noite.txt"
so_temas_de_cor
inicia_x 1600x900
inicia_programa
espera_janelas

eval "$(xdotool getwindowgeometry --shell "$oper")"
xdotool mousemove $((X + 100)) $((Y + 108)) click 1
sleep 0.3
xdotool type --delay 40 'crianca'
sleep 1.2
xdotool key Down; sleep 0.2
xdotool key Return
sleep 0.8
titulo=$(le_projetor 1600x900+1280+0)
echo "projector: $titulo"
confere "the song named with accents is found and projected" grep -qiE 'FELIZ|CRIAN' <<<"$titulo"
confere "the program is still running" kill -0 "$qpid"
echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
