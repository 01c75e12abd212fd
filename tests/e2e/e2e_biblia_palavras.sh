#!/usr/bin/env bash
# The Bible found by its words and read from a SWORD module, on the real program: "jo 3 16" in
# the reference box is João 3:16 of the Bíblia Livre (not Jó); the KJV module chosen in the
# version menu (from the keyboard) shows John 3:16 on the projector; back in the Bíblia Livre,
# "mostarda" typed in the reference box and Enter opens the word search, whose first verse is
# Mateus 13:31, and Enter (to the results) then Enter puts it on the projector; "amor" stays a
# word and is searched too. Read back by OCR.
set -euo pipefail
programa=$1
xvfb=$2
biblias=$3
source "$(dirname "$0")/comum.sh"

# Without the Bíblia Livre beside the checkout the test is skipped (77), as the unit tests skip.
[ -f "$biblias/Velho_BLIVRE.txt" ] || { echo "no Bíblia Livre at $biblias"; exit 77; }
[ -f /usr/share/sword/mods.d/engKJV2006eb.conf ] || { echo "sword-text-kjv is not installed"; exit 1; }
mkdir -p "$tmp/pasta/Musicas" "$tmp/pasta/Biblia"
printf 'Primeira\r\n' > "$tmp/pasta/Musicas/A Primeira.txt"
cp "$biblias/Velho_BLIVRE.txt" "$biblias/Novo_BLIVRE.txt" "$tmp/pasta/Biblia/"
so_temas_de_cor
export QUELVANA_SWORD=/usr/share/sword # the system's modules only, whatever $HOME holds

inicia_x 1600x900
inicia_programa
espera_janelas
projetor=1600x900+1280+0
eval "$(xdotool getwindowgeometry --shell "$oper")"
OX=$X; OY=$Y
espera() { sleep 0.8; } # the fade takes 200 ms
versao() { # $1 how many Down keys in the version menu ("Alterar") reach the version
  xdotool mousemove $((OX + 350)) $((OY + 555)) click 1
  sleep 0.5
  for _ in $(seq 1 "$1"); do xdotool key Down; sleep 0.1; done
  xdotool key Return
  sleep 0.5
}
referencia() { # $1 typed in the reference box
  xdotool mousemove $((OX + 140)) $((OY + 107)) click 1
  sleep 0.2
  xdotool type --delay 100 "$1"
}

# The Bible tab.
xdotool mousemove $((OX + 16 + 112 + 55)) $((OY + 52)) click 1
sleep 0.4
# "jo" is João as every Almeida edition prints it, not Jó; BLIVRE is the version, not a module.
referencia 'jo 3 16'
xdotool key Return; sleep 0.3
xdotool key Down; sleep 0.2
xdotool key Return; espera
joao=$(le_projetor "$projetor")
echo "jo 3 16: $joao"
confere "\"jo 3 16\" is João 3:16" grep -qE 'Jo[^h ]o 3:16' <<<"$joao"
confere "in the Bíblia Livre, not Jó" grep -q 'amou o mundo' <<<"$joao"

versao 2 # BLIVRE, KJV (SWORD), WEB (SWORD)
referencia 'joa3 16'
xdotool key Return; sleep 0.3
xdotool key Down; sleep 0.2
xdotool key Return; espera
kjv=$(le_projetor "$projetor")
echo "KJV John 3:16: $kjv"
confere "the KJV module shows John 3:16" grep -q 'For God so loved the world' <<<"$kjv"
# The OCR reads the tilde badly now and then ("Jodo"): one letter may differ, "John" may not.
confere "its reference in the program's book names" grep -qE 'Jo[^h]o 3:16' <<<"$kjv"
confere "no Strong's numbers or markup" bash -c "! grep -Eq 'strong|<|G[0-9]{4}' <<<\"\$1\"" _ "$kjv"

versao 1 # back to BLIVRE
referencia 'mostarda'
xdotool key Return
espera_janela '^Buscar na Bíblia'
sleep 0.5
xdotool key Return; sleep 0.5 # from the box to the results, the first one chosen
antes=$(le_projetor "$projetor")
confere "Enter in the search box shows nothing yet" bash -c "! grep -q 'mostarda' <<<\"\$1\"" _ "$antes"
xdotool key Return; espera
mateus=$(le_projetor "$projetor")
echo "word search 'mostarda', first verse: $mateus"
confere "the word search's first verse is Mateus 13:31" grep -q 'Mateus 13:31' <<<"$mateus"
confere "and it is on the projector" grep -q 'mostarda' <<<"$mateus"
xdotool key Right; espera
seguinte=$(le_projetor "$projetor")
confere "the arrows step on from the verse found" grep -q 'Mateus 13:32' <<<"$seguinte"

# "amor" stays a word in the reference box (not Amós): Enter searches it. The search window
# stands over the Bible pane; Escape closes it first.
xdotool mousemove $((wx + 30)) $((wy + 15)) click 1; sleep 0.3
xdotool key Escape; sleep 0.5
referencia 'amor'
sleep 0.3
xdotool key Return
espera_janela '^Buscar na Bíblia'
sleep 1
xdotool key Return; sleep 0.5
xdotool key Return; espera
amor=$(le_projetor "$projetor")
echo "word search 'amor', first verse: $amor"
confere "\"amor\" typed in the reference box is searched as a word" grep -qi 'amor' <<<"$amor"
confere "and no verse of Amós is shown" bash -c "! grep -q 'Am.s [0-9]' <<<\"\$1\"" _ "$amor"

echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
