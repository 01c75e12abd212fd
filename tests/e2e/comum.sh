# Shared by the end-to-end tests: a temporary folder, a virtual X server with two screens, and the
# clean-up of both when the test ends. Source it with the path of xvfb-duas-telas.sh in $xvfb.
tmp=$(mktemp -d)
xpid=""; qpid=""
limpa() {
  [ -n "$qpid" ] && kill "$qpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpa EXIT
inicia_x() { # projector size, e.g. 1600x900
  read -r display xpid < <(bash "$xvfb" "$1")
  export DISPLAY=$display
}
servicos_locais() { # the maker's services at a closed local port: a test never leaves the machine
  local reg="$tmp/cfg/Zentavo/Quelvana/registro.reg"
  mkdir -p "$(dirname "$reg")"
  grep -q '^"SiteFabricante"=' "$reg" 2>/dev/null && return 0
  [ -s "$reg" ] || echo '[HKCU\Software\Zentavo\Quelvana]' > "$reg"
  echo "\"SiteFabricante\"=\"${SITE_SERVICOS:-http://127.0.0.1:9}\"" >> "$reg"
}
inicia_programa() { # the program, on $tmp/pasta with settings under $tmp/cfg
  servicos_locais
  QUELVANA_PASTA="$tmp/pasta" XDG_CONFIG_HOME="$tmp/cfg" XDG_DATA_HOME="$tmp/data" \
    XDG_CACHE_HOME="$tmp/cache" QT_QPA_PLATFORM=xcb "$programa" >"$tmp/log" 2>&1 &
  qpid=$!
}
espera_janelas() { # sets $oper and $proj to the operator and projection windows, or ends the test
  oper=""; proj=""
  for _ in $(seq 1 100); do
    oper=$(xdotool search --onlyvisible --name '^Quelvana$' 2>/dev/null | head -n 1 || true)
    proj=$(xdotool search --onlyvisible --name '^Quelvana - Proje' 2>/dev/null | head -n 1 || true)
    [ -n "$oper" ] && [ -n "$proj" ] && break
    sleep 0.2
  done
  [ -n "$oper" ] || { cat "$tmp/log"; echo "0 passed, 1 failed"; exit 1; }
  sleep 0.5
}
musica_fidelidade() { # the three-stanza song the projector tests show, in $tmp/pasta/Musicas
  mkdir -p "$tmp/pasta/Musicas"
  printf 'Grande fidelidade\r\n\r\nTua fidelidade\r\nDia ap\xf3s dia\r\n\r\nManh\xe3 ap\xf3s manh\xe3\r\nNovas miseric\xf3rdias\r\n' \
    > "$tmp/pasta/Musicas/Fidelidade.txt"
}
mostra_musica() { # $1 words typed in the song search of the operator window at $ox $oy; the
  # first song found goes on the projector
  xdotool mousemove $((ox + 100)) $((oy + 108)) click 1
  sleep 0.3
  xdotool type --delay 40 "$1"
  sleep 1.2
  xdotool key Down; sleep 0.2
  xdotool key Return; sleep 0.8
}
so_temas_de_cor() { # per-user settings with only colour themes 1 and 14 in the rotation
  mkdir -p "$tmp/cfg/Zentavo/Quelvana"
  {
    echo '[HKCU\Software\Zentavo\Quelvana]'
    for i in $(seq 0 15); do
      if [ "$i" = 1 ] || [ "$i" = 14 ]; then echo "\"chkim$i\"=\"1\""; else echo "\"chkim$i\"=\"0\""; fi
    done
  } > "$tmp/cfg/Zentavo/Quelvana/registro.reg"
}
tela_estavel() { # $1 crop geometry, $2 output: a screenshot once two in a row are equal (the
  # fade and the scroll are over), at most about 3 s
  local a="$tmp/estavel1.png" b="$tmp/estavel2.png"
  import -window root -crop "$1" +repage "$a"
  for _ in $(seq 1 15); do
    sleep 0.15
    import -window root -crop "$1" +repage "$b"
    if [ "$(compare -metric AE "$a" "$b" null: 2>&1 || true)" = 0 ]; then break; fi
    mv "$b" "$a"
  done
  cp "$a" "$2"
}
le_projetor() { # $1 crop geometry of the projector: its text on one line, read by OCR twice —
  # light text kept by a threshold (white text with outline and shadow on any background), and
  # the plain picture (dark text on a light background)
  tela_estavel "$1" "$tmp/projetor.png"
  convert "$tmp/projetor.png" -colorspace gray -resize 50% -threshold 80% -negate "$tmp/ocr1.png"
  convert "$tmp/projetor.png" -colorspace gray -resize 50% "$tmp/ocr2.png"
  { tesseract "$tmp/ocr1.png" - -l por; tesseract "$tmp/ocr2.png" - -l por; } 2>/dev/null | tr '\n' ' '
}
espera_janela() { # $1 window name: waits for it to show, sets $wx $wy, or ends the test
  local w=""
  for _ in $(seq 1 25); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && break
    sleep 0.2
  done
  [ -n "$w" ] || { echo "FAILED: no window '$1'"; cat "$tmp/log"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$w")"
  wx=$X; wy=$Y
  sleep 0.6
}
conta_pixels() { # $1 crop geometry, $2 fx condition on r, g, b: how many pixels of a quarter-size
  # copy of that region meet it, once the screen is still
  tela_estavel "$1" "$tmp/conta.png"
  convert "$tmp/conta.png" -filter point -resize 25% -fx "($2) ? 1 : 0" -format '%[fx:mean*w*h]' info: | cut -d. -f1
}
passou=0; falhou=0
confere() { # description, condition...
  local d=$1; shift
  if "$@"; then passou=$((passou + 1)); echo "ok: $d"; else falhou=$((falhou + 1)); echo "FAILED: $d"; fi
}
