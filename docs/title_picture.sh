#!/usr/bin/env bash
# Makes the title picture of the main menu with ImageMagick: gold lettering and a shield with a
# sword, transparent where the scheme background shows through, 325 x 306 pixels times SCALE.
#   docs/title_picture.sh SCALE OUT.png      (SCALE 1 for the window, 2 for high-resolution screens)
set -euo pipefail
s=$1
out=$2
fonts=/usr/share/fonts/truetype/liberation2
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
size="$((325 * s))x$((306 * s))"
# Drawings are made in the coordinates of the window and scaled; text and blurs are given at size.
scale=""
[ "$s" = 1 ] || scale="affine $s,0,0,$s,0,0 "
blur() { awk -v r="$1" -v s="$s" 'BEGIN { printf "0x%g", r * s }'; }
shield="${scale}path 'M 214,112 L 306,112 L 306,176 Q 306,232 260,262 Q 214,232 214,176 Z'"
convert -size "$size" gradient:'#ffe9a8'-'#9a5a14' "$tmp/grad.png"
convert -size "$size" xc:black -font "$fonts/LiberationSerif-BoldItalic.ttf" -pointsize $((72 * s)) -fill white \
  -annotate +$((28 * s))+$((88 * s)) 'Ormel' -font "$fonts/LiberationSans-Bold.ttf" -pointsize $((15 * s)) \
  -annotate +$((36 * s))+$((26 * s)) 'Q R X   4' "$tmp/mask.png"
convert "$tmp/grad.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite "$tmp/text.png"
convert -size "$size" xc:none -font "$fonts/LiberationSerif-BoldItalic.ttf" -pointsize $((72 * s)) -stroke '#3b1e08' \
  -strokewidth $((5 * s)) -fill '#3b1e08' -annotate +$((28 * s))+$((88 * s)) 'Ormel' \
  -font "$fonts/LiberationSans-Bold.ttf" -pointsize $((15 * s)) -strokewidth $((3 * s)) \
  -annotate +$((36 * s))+$((26 * s)) 'Q R X   4' -blur "$(blur 0.8)" "$tmp/stroke.png"
convert -size "$size" xc:black -fill white -draw "$shield" "$tmp/shieldmask.png"
convert -seed 17 -size "$size" radial-gradient:'#c8502e'-'#3a0c06' -attenuate 0.35 +noise Gaussian \
  -blur "$(blur 0.6)" "$tmp/fill.png"
convert "$tmp/fill.png" \( "$tmp/shieldmask.png" -evaluate multiply 0.92 \) -alpha off -compose CopyOpacity \
  -composite "$tmp/shield.png"
convert -size "$size" xc:none "$tmp/shield.png" -composite \
  -fill none -stroke '#3b1e08' -strokewidth 3 -draw "$shield" \
  -stroke '#f3d28a' -strokewidth 1 \
  -draw "${scale}path 'M 219,117 L 301,117 L 301,176 Q 301,228 260,256 Q 219,228 219,176 Z'" \
  -stroke '#2a1a0a' -strokewidth 2 -fill '#d9d9e0' -draw "${scale}polygon 257,98 263,98 263,222 260,234 257,222" \
  -fill '#8a5a1c' -stroke '#2a1a0a' -draw "${scale}roundrectangle 236,124 284,131 3,3" \
  -fill '#6b3f12' -draw "${scale}rectangle 257,100 263,122" -fill '#e0b050' -draw "${scale}circle 260,97 260,92" \
  "$tmp/stroke.png" -composite "$tmp/text.png" -composite \
  -stroke '#3b1e08' -strokewidth 1 -fill '#f0cf7a' -draw "${scale}rectangle 34,97 196,100" -depth 8 \
  "$out"
