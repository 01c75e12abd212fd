#!/usr/bin/env bash
# Starts the real program on a virtual X server with two screens side by side and checks that
# the projection window covers the second screen and the operator window the first, and that
# the projection follows the projector being unplugged and plugged in again.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

inicia_x 1600x900
inicia_programa

geometria() { # prints "x y w h" of the first mapped window whose name is $1
  local id
  id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1) || return 1
  [ -n "$id" ] || return 1
  xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                            /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

for _ in $(seq 1 100); do
  if proj=$(geometria "Quelvana - Proje") && [ "$proj" = "1280 0 1600 900" ]; then break; fi
  sleep 0.2
done
echo "projection window: ${proj:-none}"
[ "${proj:-}" = "1280 0 1600 900" ] || { cat "$tmp/log"; echo "0 passed, 1 failed"; exit 1; }

oper=$(geometria "Quelvana$") || oper=""
echo "operator window: $oper"
read -r ox oy ow oh <<<"$oper"
if [ -z "$oper" ] || [ "$ow" != 979 ] || [ "$((ox + ow))" -gt 1280 ]; then
  cat "$tmp/log"; echo "1 passed, 1 failed"; exit 1
fi

# The projector is unplugged: the projection comes back as a normal window on the first screen.
xrandr --delmonitor PROJ >/dev/null
for _ in $(seq 1 50); do
  proj=$(geometria "Quelvana - Proje") && [ "${proj##* }" != 900 ] && break
  sleep 0.2
done
echo "after unplugging: $proj"
read -r px py pw ph <<<"$proj"
if [ "$pw" != 682 ] || [ "$((px + pw))" -gt 1280 ]; then echo "2 passed, 1 failed"; exit 1; fi

# Plugged in again: it becomes the projection screen.
xrandr --setmonitor PROJ 1600/508x900/286+1280+0 none >/dev/null
for _ in $(seq 1 50); do
  proj=$(geometria "Quelvana - Proje") && [ "$proj" = "1280 0 1600 900" ] && break
  sleep 0.2
done
echo "after plugging in: $proj"
[ "$proj" = "1280 0 1600 900" ] || { echo "3 passed, 1 failed"; exit 1; }
kill -0 "$qpid"
echo "4 passed, 0 failed"
