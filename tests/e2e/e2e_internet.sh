#!/usr/bin/env bash
# The real program against the reference server's lyrics site and Bible versions on 127.0.0.1,
# with the mouse and the keyboard: lyrics searched, seen on the miniature, added and found in
# the library by a word of them; a Bible version downloaded, a slow second one interrupted
# (nothing half-written stays), and the first one removed again.
set -euo pipefail
programa=$1
xvfb=$2
servidor=$3
source "$(dirname "$0")/comum.sh"
source "$(dirname "$0")/servidor.sh"

mkdir -p "$tmp/servicos/letras" "$tmp/servicos/biblias"
printf 'Senhor meu Deus, quando eu maravilhado\r\nContemplo a tua imensa cria\xc3\xa7\xc3\xa3o\r\n\r\nEnt\xc3\xa3o minha alma canta a ti\r\nGrandioso \xc3\xa9s tu\r\n' \
  > "$tmp/servicos/letras/Grandioso Es Tu (Coral).txt"
printf 'TST2=Teste Dois\nGRD=Teste Grande\n' > "$tmp/servicos/biblias/versoes.ini"
printf '>G\xeanesis [1]\r\n1 No princ\xedpio.\r\n' > "$tmp/servicos/biblias/Velho_TST2.txt"
printf '>Jo\xe3o [3]\r\n16 Porque Deus amou o mundo.\r\n' > "$tmp/servicos/biblias/Novo_TST2.txt"
{ printf '>G\xeanesis [1]\r\n'; for v in $(seq 1 6000); do printf '%d Vers\xedculo longo de teste.\r\n' "$v"; done; } \
  > "$tmp/servicos/biblias/Velho_GRD.txt"
cp "$tmp/servicos/biblias/Novo_TST2.txt" "$tmp/servicos/biblias/Novo_GRD.txt"

# Every file at 40 KB/s: the small version arrives at once, the large one takes seconds.
inicia_servidor --hostil devagar
mkdir -p "$tmp/cfg/Zentavo/Quelvana"
{
  echo '[HKCU\Software\Zentavo\Quelvana]'
  for chave in SiteFabricante ServicoBuscaWeb SiteLetras ServicoBiblias; do
    echo "\"$chave\"=\"$site\""
  done
  echo '"SiteLetras2"="http://127.0.0.1:9"'
} > "$tmp/cfg/Zentavo/Quelvana/registro.reg"

inicia_x 1600x900
inicia_programa
oper=$(espera_operador)
confere "the operator window opens" test -n "$oper"
sleep 2 # the start-up checks find nothing
eval "$(xdotool getwindowgeometry --shell "$oper")"
OX=$X; OY=$Y

# 1. Lyrics: "Adicionar Música" -> "Puxar letra da internet", the search typed, an entry clicked.
xdotool mousemove $((OX + 86)) $((OY + 611)) click 1
sleep 0.5
xdotool key Down Return
busca=$(espera_janela 'Busca por letras' 50)
confere "the lyrics window opens" test -n "$busca"
sleep 1 # the site is chosen
xdotool type --delay 30 'maravilhado'
xdotool key Return
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$busca")"
BX=$X; BY=$Y
mini="368x230+$((BX + 620))+$((BY + 36))"
import -window root -crop "$mini" +repage "$tmp/mini1.png"
xdotool mousemove $((BX + 80)) $((BY + 142)) click 1 # the first entry
sleep 1.5
import -window root -crop "$mini" +repage "$tmp/mini2.png"
confere "the miniature shows the lyrics" \
  test "$(compare -metric AE "$tmp/mini1.png" "$tmp/mini2.png" null: 2>&1 || true)" != 0
xdotool mousemove $((BX + 417)) $((BY + 603)) click 1 # "Adicionar esta música"
sleep 1
adicionada=$(find "$tmp/pasta/Musicas" -name 'Grandioso*(Coral).txt' | head -n 1)
confere "the song is added to the library" test -n "$adicionada"
confere "with its lyrics" grep -qa 'maravilhado' "$adicionada"
xdotool mousemove $((BX + 1004 - 68)) $((BY + 603)) click 1 # "Fechar"
sleep 0.5
confere "\"Fechar\" closes the lyrics window" test -z "$(janela 'Busca por letras')"
xdotool mousemove $((OX + 100)) $((OY + 108)) click 1
xdotool key ctrl+a
xdotool type --delay 30 'maravilhado'
sleep 1
import -window root -crop "356x120+$((OX + 16))+$((OY + 128))" +repage "$tmp/lista.png"
convert "$tmp/lista.png" -colorspace gray -resize 300% -negate "$tmp/lista-ocr.png"
lido=$(tesseract "$tmp/lista-ocr.png" - -l por 2>/dev/null | tr '\n' ' ')
confere "a word of its lyrics finds it in the library ($lido)" grep -q 'Grandioso' <<<"$lido"

# 2. Bible versions: the Bible pane, "Alterar" -> "Pesquisar versões".
xdotool mousemove $((OX + 16 + 112 + 55)) $((OY + 52)) click 1
sleep 0.5
xdotool mousemove $((OX + 329)) $((OY + 556)) click 1
sleep 0.5
xdotool key Up Return
baixar=$(espera_janela 'PESQUISAR VERSÕES DA BÍBLIA' 50)
confere "the version download window opens" test -n "$baixar"
eval "$(xdotool getwindowgeometry --shell "$baixar")"
WX=$X; WY=$Y
xdotool mousemove $((WX + 150)) $((WY + 51)) click 1
xdotool type --delay 30 'teste'
xdotool key Return
sleep 1.5
xdotool mousemove $((WX + 120)) $((WY + 117)) click 1 # the first row
xdotool key space
xdotool mousemove $((WX + 75)) $((WY + 340)) click 1 # "Iniciar Download"
for _ in $(seq 1 50); do [ -f "$tmp/pasta/Biblia/Novo_TST2.txt" ] && break; sleep 0.1; done
sleep 0.5
confere "a version is downloaded whole" \
  test -f "$tmp/pasta/Biblia/Velho_TST2.txt" -a -f "$tmp/pasta/Biblia/Novo_TST2.txt"
confere "the download ends with a message (OK pressed)" caixa Return # "Download concluído..."
sleep 0.5

# The second, slow one: ticked, started, interrupted.
xdotool mousemove $((WX + 120)) $((WY + 117)) click 1
xdotool key Down space
xdotool mousemove $((WX + 75)) $((WY + 340)) click 1 # "Iniciar Download"
sleep 2.5 # TST2 is there already ("Já existe"); GRD is arriving
xdotool mousemove $((WX + 75)) $((WY + 340)) click 1 # "Interromper"
sleep 5 # longer than the rest of the download would have taken
confere "an interrupted version leaves no file" \
  test -z "$(find "$tmp/pasta/Biblia" -name '*GRD*' -o -name '.baixando*' | head -n 1)"
confere "the program is alive" kill -0 "$qpid"

# The first one unticked and removed after the question.
xdotool mousemove $((WX + 120)) $((WY + 117)) click 1
xdotool key space
xdotool key Down space # GRD unticked again
xdotool mousemove $((WX + 75)) $((WY + 340)) click 1 # "Iniciar Download"
caixa Return # "Deseja remover TST2?" - Sim
sleep 1
confere "a removed version is gone" test ! -e "$tmp/pasta/Biblia/Velho_TST2.txt"
xdotool mousemove $((WX + 374)) $((WY + 402)) click 1 # "Fechar"
sleep 0.5
confere "\"Fechar\" closes the window" test -z "$(janela 'PESQUISAR VERSÕES DA BÍBLIA')"

echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
