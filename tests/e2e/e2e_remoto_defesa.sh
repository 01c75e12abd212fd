#!/usr/bin/env bash
# The remote control's defences on the real program, from 127.0.0.0/8 only: idle and slow
# connections, "Connection: close", DNS rebinding (Host and Origin, the events' WebSocket
# refused before its upgrade), PIN guessing from many addresses paused for everyone (and the
# operator's window saying so), the logout. The checks are remoto_defesa.py's.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

so_temas_de_cor
porta=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
pin=135790
{
  echo '"RemotoAtivo"="1"'
  echo "\"RemotoPorta\"=\"$porta\""
  echo "\"RemotoPin\"=\"$pin\""
} >> "$tmp/cfg/Zentavo/Quelvana/registro.reg"

inicia_x 1600x900
inicia_programa
espera_janelas
for _ in $(seq 1 50); do curl -s -o /dev/null "http://127.0.0.1:$porta/" && break; sleep 0.2; done

timeout 90 /usr/bin/python3 "$(dirname "$0")/remoto_defesa.py" "$porta" "$pin" > "$tmp/defesa.txt" 2>"$tmp/defesa.err" || true
cat "$tmp/defesa.txt"
passou=$(grep -c '^ok: ' "$tmp/defesa.txt" || true)
falhou=$(grep -c '^FAILED' "$tmp/defesa.txt" || true)
grep -q '^FIM' "$tmp/defesa.txt" || { falhou=$((falhou + 1)); echo "FAILED: the checks did not end"; tail -5 "$tmp/defesa.err"; }
kill -0 "$qpid" 2>/dev/null || { falhou=$((falhou + 1)); echo "FAILED: the program did not survive"; tail -20 "$tmp/log"; }

echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
