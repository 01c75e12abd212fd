#!/usr/bin/env bash
# The Bible on the real program, from the keyboard: the Bible tab, a reference typed with
# completion ("joa3 16" becomes "João 3 16"), Enter adds it, Down goes to the list, Enter shows
# it, Right steps two verses. Each verse is read back from a screenshot of the projector (OCR).
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

# A program folder with a small version of our own words, and only colour themes 1 and 14.
mkdir -p "$tmp/pasta/Musicas" "$tmp/pasta/Biblia" "$tmp/cfg/Zentavo/Quelvana"
printf 'Primeira\r\n' > "$tmp/pasta/Musicas/A Primeira.txt"
printf '>G\xeanesis [1]\r\n1 No princ\xedpio era a luz.\r\n' > "$tmp/pasta/Biblia/Velho_TST.txt"
{
  printf '>Jo\xe3o [3]\r\n'
  for v in $(seq 1 15); do printf '%s Verso de teste.\r\n' "$v"; done
  printf '16 Porque amou tanto o mundo.\r\n'
  printf '17 Enviou o Filho para salvar.\r\n'
  printf '18 Quem cr\xea n\xe3o \xe9 condenado.\r\n'
} > "$tmp/pasta/Biblia/Novo_TST.txt"
so_temas_de_cor

inicia_x 1600x900
inicia_programa
espera_janelas

espera() { sleep 0.8; } # the fade takes 200 ms

# The Bible tab, clicked on its strip above the panes.
eval "$(xdotool getwindowgeometry --shell "$oper")"
xdotool mousemove $((X + 16 + 112 + 55)) $((Y + 52)) click 1
sleep 0.4
xdotool type --delay 100 'joa3 16'
xdotool key Return; sleep 0.3
xdotool key Down; sleep 0.2
xdotool key Return; espera
v16=$(le_projetor 1600x900+1280+0)
xdotool key Right; espera
v17=$(le_projetor 1600x900+1280+0)
xdotool key Right; espera
v18=$(le_projetor 1600x900+1280+0)
echo "verse 16: $v16"
echo "verse 17: $v17"
echo "verse 18: $v18"

confere "João 3:16 is projected" grep -q '3:16.*amou tanto' <<<"$v16"
confere "Right shows 3:17" grep -q '3:17.*Enviou o Filho' <<<"$v17"
confere "Right again shows 3:18" grep -q '3:18.*condenado' <<<"$v18"
confere "one verse at a time" bash -c "! grep -q 'amou' <<<\"\$1\"" _ "$v18"
confere "the reference was kept for the next start" \
  grep -q '"V0"="João 3:16"' "$tmp/cfg/Zentavo/Quelvana/registro.reg"

echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
