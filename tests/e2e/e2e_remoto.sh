#!/usr/bin/env bash
# The remote control from a phone's browser, on the real program: the remote turned on by its
# setting, the remote page in chromium (the PIN, a song searched and tapped, "Próxima"), the
# stanza read on the projector by OCR and on the stage view as the page's text; a request without
# the session changes nothing; cut off by a network relay and brought back, the stage view
# comes back by itself; five wrong PINs lock the address out.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

for f in /usr/bin/chromium /usr/bin/chromedriver; do
  [ -x "$f" ] || { echo "$f is not installed (chromium, chromium-driver)"; exit 1; }
done
/usr/bin/python3 -c 'import selenium' || { echo "python3-selenium is not installed"; exit 1; }
musica_fidelidade
printf '1. Sobre as ondas navegamos\r\nRumo ao porto\r\n\r\nCORO DO PORTO\r\nCHEGAREMOS\r\n\r\n2. NAVEGAMOS em paz\r\nRumo ao lar\r\n' \
  > "$tmp/pasta/Musicas/Navegamos.txt"
so_temas_de_cor
porta=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
pin=246810
{
  echo '"RemotoAtivo"="1"'
  echo "\"RemotoPorta\"=\"$porta\""
  echo "\"RemotoPin\"=\"$pin\""
} >> "$tmp/cfg/Zentavo/Quelvana/registro.reg"
base="http://127.0.0.1:$porta"

inicia_x 1600x900
inicia_programa
espera_janelas
projetor=1600x900+1280+0
for _ in $(seq 1 50); do curl -s -o /dev/null "$base/" && break; sleep 0.2; done

/usr/bin/python3 "$(dirname "$0")/remoto.py" "$base" "$pin" > "$tmp/navegador.txt" 2>"$tmp/navegador.err" || true
cat "$tmp/navegador.txt"
passou=$(grep -c '^ok: ' "$tmp/navegador.txt" || true)
falhou=$(grep -c '^FAILED' "$tmp/navegador.txt" || true)
grep -q '^ESTROFE2' "$tmp/navegador.txt" || { falhou=$((falhou + 1)); echo "FAILED: the browser's steps did not end"; tail -5 "$tmp/navegador.err"; }

sleep 0.8
texto=$(le_projetor "$projetor")
echo "projector: $texto"
confere "the projector shows the second stanza the remote chose" grep -qi 'Tua fidelidade' <<<"$texto"

# A request without the session: 401, and the projector stays where it is.
codigo=$(curl -s -o /dev/null -w '%{http_code}' -X POST "$base/api/proxima")
confere "a request without the session is refused (401)" test "$codigo" = 401
sleep 0.8
texto=$(le_projetor "$projetor")
confere "and changes nothing on the projector" grep -qi 'Tua fidelidade' <<<"$texto"

# The pages come back by themselves after a network cut longer than the old 1.5 s retry, and
# say meanwhile that they are cut off and that a tap did not reach the program.
/usr/bin/python3 "$(dirname "$0")/remoto.py" "$base" "$pin" reconexao > "$tmp/reconexao.txt" 2>"$tmp/reconexao.err" || true
cat "$tmp/reconexao.txt"
passou=$((passou + $(grep -c '^ok: ' "$tmp/reconexao.txt" || true)))
falhou=$((falhou + $(grep -c '^FAILED' "$tmp/reconexao.txt" || true)))
grep -q '^RECONEXAO' "$tmp/reconexao.txt" || { falhou=$((falhou + 1)); echo "FAILED: the reconnection steps did not end"; tail -5 "$tmp/reconexao.err"; }
sleep 0.8
texto=$(le_projetor "$projetor")
confere "the tap made while cut off did not move the projector further" grep -qi 'miseric' <<<"$texto"

# A hymn on the phone: rows for a finger, a readable active button, stanzas numbered once.
/usr/bin/python3 "$(dirname "$0")/remoto.py" "$base" "$pin" hino > "$tmp/hino.txt" 2>"$tmp/hino.err" || true
cat "$tmp/hino.txt"
passou=$((passou + $(grep -c '^ok: ' "$tmp/hino.txt" || true)))
falhou=$((falhou + $(grep -c '^FAILED' "$tmp/hino.txt" || true)))
grep -q '^HINO' "$tmp/hino.txt" || { falhou=$((falhou + 1)); echo "FAILED: the hymn's steps did not end"; tail -5 "$tmp/hino.err"; }

# The program ends and starts again under an open stage view: it comes back by itself with its
# session (no PIN form), within 10 s of the program answering again, and shows the stanza the
# projector shows.
/usr/bin/python3 "$(dirname "$0")/remoto.py" "$base" "$pin" reinicio > "$tmp/reinicio.txt" 2>"$tmp/reinicio.err" &
navegador=$!
for _ in $(seq 1 100); do grep -q '^PRONTO' "$tmp/reinicio.txt" 2>/dev/null && break; sleep 0.2; done
kill "$qpid"; wait "$qpid" 2>/dev/null || true
sleep 4 # gone longer than the pages' old single retry
inicia_programa
espera_janelas
for _ in $(seq 1 50); do curl -s -o /dev/null "$base/" && break; sleep 0.2; done
respondeu=$(date +%s.%N)
wait "$navegador" || true
cat "$tmp/reinicio.txt"
passou=$((passou + $(grep -c '^ok: ' "$tmp/reinicio.txt" || true)))
falhou=$((falhou + $(grep -c '^FAILED' "$tmp/reinicio.txt" || true)))
grep -q '^REINICIO' "$tmp/reinicio.txt" || { falhou=$((falhou + 1)); echo "FAILED: the restart steps did not end"; tail -5 "$tmp/reinicio.err"; }
voltou=$(sed -n 's/^VOLTOU //p' "$tmp/reinicio.txt")
demora=$(awk -v a="${voltou:-0}" -v b="$respondeu" 'BEGIN { if (a == 0) print 99; else printf "%.1f", a - b }')
echo "the stage view was back $demora s after the program answered again"
confere "the stage view came back within 10 s of the program's restart" awk -v v="$demora" 'BEGIN { exit !(v < 10) }'
sleep 0.8
texto=$(le_projetor "$projetor")
echo "projector: $texto"
confere "the projector shows the stanza the stage view shows after the restart" grep -qi 'miseric' <<<"$texto"

# Five wrong PINs from one address: locked out, the right PIN too.
for _ in 1 2 3 4; do curl -s -o /dev/null -X POST -d '{"pin":"000000"}' "$base/api/entrar"; done
codigo=$(curl -s -o /dev/null -w '%{http_code}' -X POST -d '{"pin":"000000"}' "$base/api/entrar")
confere "the fifth wrong PIN locks the address out (429)" test "$codigo" = 429
codigo=$(curl -s -o /dev/null -w '%{http_code}' -X POST -d "{\"pin\":\"$pin\"}" "$base/api/entrar")
confere "locked out, the right PIN is refused too" test "$codigo" = 429

echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
