#!/usr/bin/env bash
# A service played on the real program under the two-screen Xvfb, with a model of what the
# projector must show after every action: songs opened by name, by a lyrics word and by hymn
# number, stanza keys, the hymn's jump keys, CTRL held over stanzas, theme tiles, screen modes,
# the projector unplugged and plugged in, Bible verses, notices, and a phone's commands on the
# remote control (next, previous, a stanza, the screen modes) among them. After each action the projector is read
# back by OCR and compared with the model; the first feedback of each action on the operator
# screen is timed from outside (tests/culto/sonda); the program's memory is read at the start and
# at the end. A key is timed on the region that answers it (the preview for stanza keys and
# verses, the song list for searches, the theme column for a tile), so a tile's own repaint is
# not taken for the answer to the next key (a typed search is answered in its box and list).
#   bash scripts/culto.sh [ACTIONS] [SEED]        (default 1000 actions, seed 1)
# Environment: PROGRAMA and SONDA (default build/src/quelvana, build/tests/sonda), LIMITE_MS
# (a freeze: a first feedback slower than this, default 50), CULTO_CARGA=1 (a busy loop of the
# soak's own keeps one core taken for the whole service). Exits 1 when a screen was wrong.
set -euo pipefail
cd "$(dirname "$0")/.."
acoes=${1:-1000}
semente=${2:-1}
programa=${PROGRAMA:-build/src/quelvana}
sonda=${SONDA:-build/tests/sonda}
limite=${LIMITE_MS:-50}
xvfb=scripts/xvfb-duas-telas.sh
RANDOM=$semente
source tests/e2e/comum.sh

# ---- The program folder: the sample data, four songs and a hymn of our own, a small Bible ----
palavras_m=(montanha oceano floresta cidade)           # one word per song, in its title
palavras_e=(janela caminho estrela jardim fogueira)    # one word per stanza
mkdir -p "$tmp/pasta/Musicas" "$tmp/pasta/Harpa" "$tmp/pasta/Biblia"
for m in 0 1 2 3; do
  {
    for e in 0 1 2 3 4; do
      [ "$e" -gt 0 ] && printf '\r\n'
      printf 'Cantamos %s da %s\r\nSempre juntos %s\r\n' "${palavras_e[$e]}" "${palavras_m[$m]}" "${palavras_e[$e]}"
    done
  } > "$tmp/pasta/Musicas/Canto da ${palavras_m[$m]}.txt"
done
# The hymn: stanzas 1 and 2 and the chorus (the jump keys 1, C, 2).
printf '1. Primeira estrofe tranquila\r\nVoz suave tranquila\r\n\r\nCORO DE VITORIA\r\nVITORIA FINAL\r\n\r\n2. Segunda estrofe serena\r\nVoz serena\r\n' \
  > "$tmp/pasta/Harpa/1 - Hino do Teste.txt"
printf '>G\xeanesis [1]\r\n1 No princ\xedpio.\r\n' > "$tmp/pasta/Biblia/Velho_TST.txt"
{
  printf '>Jo\xe3o [3]\r\n'
  for v in $(seq 1 15); do printf '%s Verso de teste.\r\n' "$v"; done
  printf '16 Porque amou tanto o mundo.\r\n17 Enviou o Filho para salvar.\r\n18 Quem cr\xea n\xe3o \xe9 condenado.\r\n'
} > "$tmp/pasta/Biblia/Novo_TST.txt"
declare -A palavra_versiculo=([16]=amou [17]=Filho [18]=condenado)
verso_lido() { # $1 verse, $2 the projector read: the verse's own word, and its reference unless
  # no reference was read at all (OCR cannot read the digits of the handwriting theme's face)
  grep -qi -- "${palavra_versiculo[$1]}" <<<"$2" || return 1
  ! grep -qE '3:[0-9]' <<<"$2" || grep -q -- "3:$1" <<<"$2"
}

# Notices: one pass, a band 8 % high at the top of the projector.
mkdir -p "$tmp/cfg/Zentavo/Quelvana"
printf '[HKCU\\Software\\Zentavo\\Quelvana]\n"AvisoVezes"="1"\n"PorcentoAviso"="8"\n"PosicaoAviso"="0"\n' \
  > "$tmp/cfg/Zentavo/Quelvana/registro.reg"
# The remote control, on a free port with a PIN of the soak's.
porta_remota=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '"RemotoAtivo"="1"\n"RemotoPorta"="%s"\n"RemotoPin"="135790"\n' "$porta_remota" \
  >> "$tmp/cfg/Zentavo/Quelvana/registro.reg"

if [ "${CULTO_CARGA:-0}" = 1 ]; then
  # Another program keeps one core busy for the whole service.
  bash -c 'while :; do :; done' &
  carga=$!
  trap 'kill "$carga" 2>/dev/null || true; limpa' EXIT
  echo "a busy loop takes one core (pid $carga)"
fi
inicia_x 1920x1080
# The program names every event that keeps its window busy for 25 ms or more (in $tmp/log).
export QUELVANA_EVENTOS_LENTOS=25
inicia_programa
espera_janelas
# The start-up (theme pictures, the lyrics cache) is over once the program stops using the CPU:
# the service starts then, as a real one starts well after the program was opened.
cpu() { awk '{print $14 + $15}' "/proc/$qpid/stat"; }
quieto() { # waits until the program is idle (at most $1 half-seconds)
  local antes
  for _ in $(seq 1 "$1"); do
    antes=$(cpu); sleep 0.5
    [ $(($(cpu) - antes)) -le 2 ] && break
  done
}
quieto 60
eval "$(xdotool getwindowgeometry --shell "$oper")"
OX=$X; OY=$Y
remoto_url="http://127.0.0.1:$porta_remota"
token=$(curl -s -X POST -d '{"pin":"135790"}' "$remoto_url/api/entrar" | sed -E 's/.*"token":"([0-9a-f]+)".*/\1/')
[ -n "$token" ] || { echo "the remote control did not let the soak in"; exit 1; }
# The first click on the operator window: a 1920x1080 projector is drawn well, so no
# projector-resolution advice comes.
xdotool mousemove $((OX + 71)) $((OY + 52)) click 1; sleep 1

# ---- Probes: the projector's text and the operator's first feedback ----
brilho() { # mean brightness of the projector below a notice's band, 0..100
  import -window root -crop 1920x960+1280+120 +repage "$tmp/b.png"
  convert "$tmp/b.png" -colorspace gray -format '%[fx:int(100*mean)]' info:
}
coproc SONDA { "$sonda" "$OX" "$OY" 979 635 3000; }
read -r _ <&"${SONDA[0]}" # "pronto"
medido=()
feitos=() # "ms what" of every timed action
congelamentos=0
avisos=0
sem_resposta=0
# The regions of the operator window that answer the keys (screen coordinates).
PREVIA="$((OX + 384)) $((OY + 96)) 360 510"
LISTA="$((OX + 16)) $((OY + 70)) 356 562" # the search box and the song list
TEMAS="$((OX + 770)) $((OY + 58)) 180 500"
regiao="" # the region the next action is timed on; empty: the whole operator window
acao() { # $1 what it is; runs the rest timing its first feedback on $regiao
  local nome=$1; shift
  local linhas; linhas=$(wc -l <"$tmp/log")
  echo "${regiao:-vai}" >&"${SONDA[1]}"
  regiao=""
  read -r _ <&"${SONDA[0]}" # "ok"
  "$@"
  local ms
  read -r ms <&"${SONDA[0]}"
  if [ "$ms" -lt 0 ]; then # nothing changed on the operator screen (the key had nothing to do)
    sem_resposta=$((sem_resposta + 1))
    return
  fi
  medido+=("$ms")
  feitos+=("$ms $nome")
  if [ "$ms" -gt "$limite" ]; then
    congelamentos=$((congelamentos + 1))
    echo "  slow: $nome, first feedback after ${ms} ms"
    sleep 0.2
    tail -n +"$((linhas + 1))" "$tmp/log" | grep '^evento lento' | sed 's/^/    /' || true
  fi
}
# Resident memory once the program is idle (a picture being prepared in the background is not
# counted as kept) and has been for a few seconds (frame buffers kept for a burst are let go).
rss() { quieto 20; sleep 3; awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$qpid/status"; }

# ---- The model ----
musica=-1     # song on the projector (0..3), 4 = the hymn, -1 none
estrofe=0     # 0 title, 1.. stanza
modo=texto    # texto / preta / fundo
errados=0
saida=${CULTO_SAIDA:-}  # a folder: screenshots of both screens after each wrong screen
[ -n "$saida" ] && mkdir -p "$saida"
errado() { # $1 the message
  errados=$((errados + 1))
  echo "  WRONG after $1"
  [ -n "$saida" ] && import -window root "$saida/errado-$errados.png"
  return 0
}
espera_tela() { sleep 0.3; } # le_projetor then waits for a still screen

esperado() { # the word the projector must show, "" for a dark or empty screen
  if [ "$modo" != texto ] || [ "$musica" -lt 0 ]; then echo ""; return; fi
  if [ "$musica" = 4 ]; then
    case $estrofe in 0) echo "HINO";; 1) echo "tranquila";; 2) echo "VITORIA";; 3) echo "serena";; esac
    return
  fi
  if [ "$estrofe" = 0 ]; then echo "${palavras_m[$musica]}"; else echo "${palavras_e[$((estrofe - 1))]}"; fi
}
confere_tela() { # $1: what the action was
  espera_tela
  local quer; quer=$(esperado)
  if [ "$modo" = preta ]; then
    local b; b=$(brilho)
    if [ "$b" -gt 3 ]; then errado "$1: black screen expected, brightness $b"; fi
    return
  fi
  [ -z "$quer" ] && return
  local visto; visto=$(le_projetor 1920x1080+1280+0)
  if ! grep -Eqi -- "$(uma_letra_trocada "$quer")" <<<"$visto"; then
    errado "$1: expected '$quer', read '$visto'"
  fi
}
uma_letra_trocada() { # $1 a word: a pattern that also takes it with one letter misread by the
  # OCR (seen: "jardim" read "Sardim" on a picture theme); the stanzas' words differ by more
  local w=$1 i padrao=$1
  for ((i = 0; i < ${#w}; i++)); do padrao+="|${w:0:i}[[:alpha:]]${w:i+1}"; done
  echo "$padrao"
}

clica() { xdotool mousemove $((OX + $1)) $((OY + $2)) click "${3:-1}"; }
aba_musicas() { clica 71 52; sleep 0.2; }
abre_pela_busca() { # $1 search text, $2 song index (model)
  aba_musicas
  clica 100 108; xdotool key End shift+Home BackSpace # (CTRL would project the stanza again)
  regiao=$LISTA
  acao "typing a search" xdotool type --delay 20 "$1"
  sleep 1.0
  xdotool key Down; sleep 0.2 # to the first song of the list
  regiao=$PREVIA
  acao "opening a song" xdotool key Return
  musica=$2; estrofe=0; modo=texto
  clica 674 77 # "Texto": the projector shows the text again
  confere_tela "opening '$1'"
}
passo() { # $1 = +1 / -1
  local n=5; [ "$musica" = 4 ] && n=3
  local alvo=$((estrofe + $1)); [ "$estrofe" = 0 ] && alvo=1
  if [ "$alvo" -lt 1 ] || [ "$alvo" -gt "$n" ]; then return; fi
  regiao=$PREVIA
  if [ "$1" = 1 ]; then acao "Down" xdotool key Down; else acao "Up" xdotool key Up; fi
  estrofe=$alvo
  confere_tela "a stanza key"
}
ctrl_segurado() {
  local n=5; [ "$musica" = 4 ] && n=3
  xdotool keydown ctrl; sleep 0.2
  local k
  for k in 1 2; do
    local alvo=$((estrofe + 1)); [ "$estrofe" = 0 ] && alvo=1
    [ "$alvo" -le "$n" ] || break
    regiao=$PREVIA
    acao "Down with CTRL held" xdotool key Down; sleep 0.3
    estrofe=$alvo
  done
  xdotool keyup ctrl
  confere_tela "CTRL held over stanzas"
}
salto_hino() {
  local tecla=$((RANDOM % 3))
  regiao=$PREVIA
  case $tecla in 0) acao "jump key 1" xdotool key 1; estrofe=1;; 1) acao "jump key C" xdotool key c; estrofe=2;; 2) acao "jump key 2" xdotool key 2; estrofe=3;; esac
  confere_tela "a jump key"
}
tema() { # $1 the tile (default: one at random)
  local i=${1:-$((RANDOM % 16))} col lin
  col=$((i % 2)); lin=$((i / 2))
  regiao=$TEMAS
  acao "theme tile $i" xdotool mousemove $((OX + 770 + 5 + col * 84 + 37)) $((OY + 58 + 5 + lin * 61 + 30)) click --repeat 2 --delay 80 1
  confere_tela "theme tile $i"
}
proximo_tema() { # a single click: the tile becomes the next theme; the next key steps at once
  local i=$((RANDOM % 16)) col lin
  col=$((i % 2)); lin=$((i / 2))
  regiao=$TEMAS
  acao "tile $i as the next theme" xdotool mousemove $((OX + 770 + 5 + col * 84 + 37)) $((OY + 58 + 5 + lin * 61 + 30)) click 1
  sleep 0.05
  passo 1
}
modos() {
  acao "black screen" clica 521 77; modo=preta; confere_tela "the black screen"
  acao "text mode" clica 674 77; modo=texto; confere_tela "text shown again"
}
remotos=0
remoto_pede() { # $1 the API's path; a refused command counts as a wrong screen
  local codigo
  codigo=$(curl -s -o /dev/null -w '%{http_code}' -X POST -H "Authorization: Bearer $token" "$remoto_url$1")
  remotos=$((remotos + 1))
  [ "$codigo" = 200 ] || errado "the remote's $1: HTTP $codigo"
}
remoto() { # a phone's command on the song on screen, through the remote control's API
  local n=5; [ "$musica" = 4 ] && n=3
  local alvo
  regiao=$PREVIA
  case $((RANDOM % 4)) in
    0) alvo=$((estrofe + 1)); [ "$estrofe" = 0 ] && alvo=1
       [ "$alvo" -le "$n" ] || return 0
       acao "remote: Próxima" remoto_pede /api/proxima; estrofe=$alvo
       confere_tela "the remote's Próxima" ;;
    1) [ "$estrofe" -ge 2 ] || return 0
       acao "remote: Anterior" remoto_pede /api/anterior; estrofe=$((estrofe - 1))
       confere_tela "the remote's Anterior" ;;
    2) alvo=$((1 + RANDOM % n))
       acao "remote: stanza $alvo" remoto_pede "/api/estrofe/$alvo"; estrofe=$alvo
       confere_tela "the remote's stanza $alvo" ;;
    3) acao "remote: black screen" remoto_pede /api/tela/preta; modo=preta
       confere_tela "the remote's black screen"
       acao "remote: text" remoto_pede /api/tela/texto; modo=texto
       confere_tela "the remote's text mode" ;;
  esac
}
projetor() {
  xrandr --delmonitor PROJ >/dev/null; sleep 1.5
  xrandr --setmonitor PROJ 1920/508x1080/286+1280+0 none >/dev/null; sleep 1.5
  confere_tela "the projector unplugged and plugged in"
}
biblia() {
  clica 183 52; sleep 0.3
  clica 125 108; xdotool key End shift+Home BackSpace
  local v=$((16 + RANDOM % 2))
  acao "typing a reference" xdotool type --delay 20 "joa3 $v"
  xdotool key Return; sleep 0.2
  # The last entry of the list is the one just added: Down selects the first, Up wraps to it.
  xdotool key Down; sleep 0.1; xdotool key Up; sleep 0.1
  regiao=$PREVIA
  acao "showing a verse" xdotool key Return
  espera_tela
  local visto; visto=$(le_projetor 1920x1080+1280+0)
  if ! verso_lido "$v" "$visto"; then errado "a verse: expected 3:$v, read '$visto'"; fi
  regiao=$PREVIA
  acao "Right (next verse)" xdotool key Right
  v=$((v + 1))
  espera_tela
  visto=$(le_projetor 1920x1080+1280+0)
  if ! verso_lido "$v" "$visto"; then errado "a verse step: expected 3:$v, read '$visto'"; fi
  musica=-1; estrofe=0
}
aviso() { # a notice typed in "Avisos" and started with Enter: the red band on the projector
  xdotool mousemove $((OX + 979 - 182)) $((OY + 16)) click 1 # "Avisos" on the top bar
  local janela=""
  for _ in $(seq 1 50); do
    janela=$(xdotool search --onlyvisible --name '^Avisos$' 2>/dev/null | head -n 1 || true)
    [ -n "$janela" ] && break
    sleep 0.1
  done
  if [ -z "$janela" ]; then errado "a notice: the notices window did not open"; return; fi
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 20 "Culto de oracao as 19h"
  acao "starting a notice" xdotool key Return
  sleep 1.5
  import -window root -crop 1x1080+1283+0 +repage "$tmp/faixa.png"
  local faixa; faixa=$(convert "$tmp/faixa.png" txt:- | grep -c '#C00000' || true)
  if [ "$faixa" -lt 80 ] || [ "$faixa" -gt 92 ]; then errado "a notice: $faixa rows of its band, 86 expected"; fi
  # Back to the operator window (a click on the "Temas" caption) for the next keys.
  clica 776 46
  avisos=$((avisos + 1))
}

# ---- The service ----
# Before the service the operator tries a picture theme and settles on another: the two
# prepared backgrounds the program keeps (the one shown and one more) are there from the start.
tema 2; sleep 1; tema 3; sleep 1
abre_pela_busca "Canto da montanha" 0
rss_aberta=$(rss)
# The first song sung through: the buffers a stanza and a fade use exist from here on.
for _ in 1 2 3 4 5; do passo 1; done
rss_inicio=$(rss)
[ -n "${CULTO_MAPAS:-}" ] && cp "/proc/$qpid/smaps" "$CULTO_MAPAS.inicio"
for ((n = 1; n <= acoes; n++)); do
  if [ $((n % 50)) = 0 ]; then
    echo "  after $n actions: $(rss) MB"
    [ -n "${CULTO_MAPAS:-}" ] && cp "/proc/$qpid/smaps" "$CULTO_MAPAS.$n"
  fi
  if [ "$musica" -lt 0 ] || [ $((RANDOM % 12)) = 0 ]; then
    case $((RANDOM % 3)) in
      0) m=$((RANDOM % 4)); abre_pela_busca "Canto da ${palavras_m[$m]}" "$m" ;;
      1) m=$((RANDOM % 4)); abre_pela_busca "${palavras_m[$m]}" "$m" ;;
      2) abre_pela_busca "h1" 4 ;;
    esac
    continue
  fi
  r=$((RANDOM % 100))
  if   [ "$r" -lt 40 ]; then passo 1
  elif [ "$r" -lt 52 ]; then passo -1
  elif [ "$r" -lt 60 ]; then ctrl_segurado
  elif [ "$r" -lt 68 ] && [ "$musica" = 4 ]; then salto_hino
  elif [ "$r" -lt 74 ]; then tema
  elif [ "$r" -lt 80 ]; then proximo_tema
  elif [ "$r" -lt 86 ]; then modos
  elif [ "$r" -lt 89 ]; then projetor
  elif [ "$r" -lt 93 ]; then biblia
  elif [ "$r" -lt 96 ]; then aviso
  else remoto
  fi
  [ $((RANDOM % 8)) = 0 ] && [ "$musica" -ge 0 ] && remoto
done
rss_fim=$(rss)
[ -n "${CULTO_MAPAS:-}" ] && cp "/proc/$qpid/smaps" "$CULTO_MAPAS"

ordenados=$(printf '%s\n' "${medido[@]}" | sort -n)
total=${#medido[@]}
mediana=$(sed -n "$(( (total + 1) / 2 ))p" <<<"$ordenados")
pior=$(tail -n 1 <<<"$ordenados")
echo "actions: $acoes (seed $semente), timed feedbacks: $total"
echo "first feedback: median ${mediana} ms, worst ${pior} ms, over ${limite} ms: $congelamentos" \
  "(actions with nothing to show: $sem_resposta)"
echo "memory: ${rss_aberta} MB with the first song opened, ${rss_inicio} MB after it was sung" \
  "through, ${rss_fim} MB at the end ($((rss_fim - rss_inicio)) MB more)"
echo "slowest: $(printf '%s\n' "${feitos[@]}" | sort -rn | head -n 5 | paste -sd ';' | sed 's/;/; /g')"
echo "notices started: $avisos"
echo "remote commands: $remotos"
echo "wrong screens: $errados"
[ "$errados" = 0 ]
