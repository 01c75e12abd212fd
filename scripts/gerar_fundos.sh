#!/usr/bin/env bash
# Draws the sample background pictures dados/Imagens/0.jpg .. 15.jpg (1920x1080): calm
# gradients, soft light and abstract shapes, made here with ImageMagick, no outside pictures.
set -euo pipefail
cd "$(dirname "$0")/../dados/Imagens"
W=1920; H=1080
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

gradiente() { # out, colour from, colour to, angle
  convert -size ${W}x${H} -define gradient:angle="$4" gradient:"$2"-"$3" "$1"
}
luz() { # in, out, colour, x, y, radius: a soft glow blended on top
  convert -size ${W}x${H} xc:none -fill "$3" -draw "circle $4,$5 $(( $4 + $6 )),$5" -blur 0x$(( $6 / 2 )) "$tmp/luz.png"
  convert "$1" "$tmp/luz.png" -compose screen -composite "$2"
}
ondas() { # in, out, colour: soft bands across the picture
  convert -size ${W}x${H} xc:none -stroke "$3" -strokewidth 90 -fill none \
    -draw "bezier 0,700 500,500 1300,950 1920,650" -draw "bezier 0,880 600,720 1200,1080 1920,820" \
    -blur 0x40 "$tmp/ondas.png"
  convert "$1" "$tmp/ondas.png" -compose screen -composite "$2"
}
circulos() { # in, out, colour
  convert -size ${W}x${H} xc:none -fill "$3" \
    -draw "circle 1500,300 1500,520" -draw "circle 380,820 380,1000" -draw "circle 1100,760 1100,840" \
    -blur 0x30 "$tmp/circ.png"
  convert "$1" "$tmp/circ.png" -compose screen -composite "$2"
}
salva() { convert "$1" -quality 82 -sampling-factor 4:2:0 -strip "$2.jpg"; }

gradiente "$tmp/a.png" '#0b1d3a' '#1f4e79' 135; luz "$tmp/a.png" "$tmp/b.png" '#3d7cc9' 1400 250 420; salva "$tmp/b.png" 0
gradiente "$tmp/a.png" '#141414' '#3a3a3a' 90; luz "$tmp/a.png" "$tmp/b.png" '#5a5a5a' 960 540 500; salva "$tmp/b.png" 1
gradiente "$tmp/a.png" '#f6efe2' '#d9c6a5' 160; circulos "$tmp/a.png" "$tmp/b.png" '#ffffff80'; salva "$tmp/b.png" 2
gradiente "$tmp/a.png" '#1b3b2f' '#4f7f52' 120; luz "$tmp/a.png" "$tmp/b.png" '#9fd3a0' 500 200 380; salva "$tmp/b.png" 3
gradiente "$tmp/a.png" '#2b1055' '#7597de' 45; ondas "$tmp/a.png" "$tmp/b.png" '#ffffff40'; salva "$tmp/b.png" 4
gradiente "$tmp/a.png" '#0f2027' '#2c5364' 180; ondas "$tmp/a.png" "$tmp/b.png" '#7fc8d860'; salva "$tmp/b.png" 5
gradiente "$tmp/a.png" '#3e1f47' '#b35c44' 110; luz "$tmp/a.png" "$tmp/b.png" '#f2b06b' 1600 850 450; salva "$tmp/b.png" 6
gradiente "$tmp/a.png" '#0d324d' '#7f5a83' 70; circulos "$tmp/a.png" "$tmp/b.png" '#ffffff30'; salva "$tmp/b.png" 7
gradiente "$tmp/a.png" '#000428' '#004e92' 90; luz "$tmp/a.png" "$tmp/b.png" '#5fa8ff' 960 1080 600; salva "$tmp/b.png" 8
gradiente "$tmp/a.png" '#232526' '#414345' 150; ondas "$tmp/a.png" "$tmp/b.png" '#c0a06080'; salva "$tmp/b.png" 9
gradiente "$tmp/a.png" '#42275a' '#734b6d' 30; luz "$tmp/a.png" "$tmp/b.png" '#e0a3c8' 300 300 400; salva "$tmp/b.png" 10
gradiente "$tmp/a.png" '#fdfbfb' '#dfe6ee' 90; ondas "$tmp/a.png" "$tmp/b.png" '#9ec5e680'; salva "$tmp/b.png" 11
gradiente "$tmp/a.png" '#fff8e7' '#f3d9a4' 135; luz "$tmp/a.png" "$tmp/b.png" '#ffffff' 1500 250 500; salva "$tmp/b.png" 12
gradiente "$tmp/a.png" '#e8f5e9' '#a5d6a7' 60; circulos "$tmp/a.png" "$tmp/b.png" '#ffffffa0'; salva "$tmp/b.png" 13
gradiente "$tmp/a.png" '#1e3c72' '#2a5298' 100; ondas "$tmp/a.png" "$tmp/b.png" '#ffffff30'; salva "$tmp/b.png" 14
gradiente "$tmp/a.png" '#200122' '#6f0000' 140; luz "$tmp/a.png" "$tmp/b.png" '#ff8a50' 960 300 380; salva "$tmp/b.png" 15
ls -la
