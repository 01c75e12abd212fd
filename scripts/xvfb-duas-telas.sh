#!/usr/bin/env bash
# Starts a virtual X server with two screens side by side: the operator's (1280x1024) at the
# left and a projector (1920x1080 by default) at its right. Prints the display (":N") and the
# server's PID on one line. Usage: xvfb-duas-telas.sh [PROJ_WIDTHxPROJ_HEIGHT]
set -euo pipefail
proj=${1:-1920x1080}
pw=${proj%x*}; ph=${proj#*x}
total_w=$((1280 + pw)); total_h=$(( ph > 1024 ? ph : 1024 ))
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${total_w}x${total_h}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
pid=$!
read -r -t 20 num <"$fifo" || { kill "$pid" 2>/dev/null; rm -f "$fifo"; echo "Xvfb did not start" >&2; exit 1; }
rm -f "$fifo"
export DISPLAY=":$num"
xrandr --setmonitor OPER 1280/338x1024/270+0+0 screen >/dev/null
xrandr --setmonitor PROJ "${pw}/508x${ph}/286+1280+0" none >/dev/null
echo ":$num $pid"
