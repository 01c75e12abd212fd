# Shared by the end-to-end tests that run the reference server ($servidor, serving
# $tmp/servicos): starting and stopping it, and finding the program's windows and message boxes.
# Source it after comum.sh.
spid=""
para_servidor() { [ -n "$spid" ] && kill "$spid" 2>/dev/null || true; spid=""; }
trap 'para_servidor; limpa' EXIT
inicia_servidor() { # [--hostil MODE]: the server on a free port, its address in $site
  para_servidor
  "$servidor" "$tmp/servicos" --porta 0 "$@" >"$tmp/servidor.log" 2>&1 &
  spid=$!
  for _ in $(seq 1 50); do grep -q '^porta' "$tmp/servidor.log" && break; sleep 0.1; done
  site="http://127.0.0.1:$(awk '/^porta/ {print $2}' "$tmp/servidor.log")"
}
janela() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
espera_janela() { # name pattern, tenths of a second: the window's id, or nothing
  local id=""
  for _ in $(seq 1 "$2"); do id=$(janela "$1"); [ -n "$id" ] && break; sleep 0.1; done
  echo "$id"
}
largura() { xdotool getwindowgeometry --shell "$1" 2>/dev/null | awk -F= '/^WIDTH/ {print $2}'; }
espera_operador() { # the operator window's id (the splash and the message boxes share its title)
  local id
  for _ in $(seq 1 100); do
    for id in $(xdotool search --onlyvisible --name '^Quelvana$' 2>/dev/null || true); do
      [ "$(largura "$id")" = 979 ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
}
caixa() { # presses keys in the message box (titled as the operator window, a window apart)
  local id="" w
  for _ in $(seq 1 150); do
    for w in $(xdotool search --onlyvisible --name '^Quelvana$' 2>/dev/null || true); do
      [ "$w" != "$oper" ] && [ "$(largura "$w")" != 979 ] && id=$w
    done
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no message box"; return 1; }
  sleep 0.3
  xdotool windowfocus "$id" 2>/dev/null || true
  sleep 0.2
  xdotool key "$@"
}
encerra_programa() { # ends the program and waits until its windows are gone
  kill "$qpid" 2>/dev/null || true
  wait "$qpid" 2>/dev/null || true
  qpid=""
  for _ in $(seq 1 50); do [ -z "$(janela '^Quelvana')" ] && break; sleep 0.1; done
}

