#!/usr/bin/env bash
# Makes our own pictures with ImageMagick: the window pictures and button textures of the sample
# colour schemes (sample/daten/*.jpg) and the title picture of the main menu
# (shell/resources/titel.png, transparent where the scheme background shows through).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
daten="$root/sample/daten"
fonts=/usr/share/fonts/truetype/liberation2
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Window pictures: blurred noise that tiles without seams.
convert -seed 11 -size 160x160 xc: +noise Random -virtual-pixel tile -blur 0x10 -normalize -colorspace Gray \
  -colorspace sRGB +level-colors '#dccca4','#f4ecd8' -type TrueColor -quality 88 "$daten/hell_hintergrund.jpg"
convert -seed 12 -size 160x160 xc: +noise Random -virtual-pixel tile -blur 0x6 -normalize -colorspace Gray \
  -colorspace sRGB +level-colors '#181c24','#343a48' -type TrueColor -quality 88 "$daten/dunkel_hintergrund.jpg"
# Button textures: a vertical gradient with a little grain.
convert -seed 13 -size 100x20 gradient:'#ddd3bb'-'#a89c80' -attenuate 0.15 +noise Gaussian -quality 90 "$daten/hell_knopf_dunkel.jpg"
convert -seed 14 -size 100x20 gradient:'#fbf5e6'-'#d3c7aa' -attenuate 0.15 +noise Gaussian -quality 90 "$daten/hell_knopf_hell.jpg"
convert -seed 15 -size 100x20 gradient:'#5a4c3c'-'#2c241c' -attenuate 0.2 +noise Gaussian -quality 90 "$daten/dunkel_knopf_dunkel.jpg"
convert -seed 16 -size 100x20 gradient:'#8a7458'-'#4a3c2c' -attenuate 0.2 +noise Gaussian -quality 90 "$daten/dunkel_knopf_hell.jpg"

# Title picture: gold lettering and a shield with a sword.
shield="path 'M 214,112 L 306,112 L 306,176 Q 306,232 260,262 Q 214,232 214,176 Z'"
convert -size 325x306 gradient:'#ffe9a8'-'#9a5a14' "$tmp/grad.png"
convert -size 325x306 xc:black -font "$fonts/LiberationSerif-BoldItalic.ttf" -pointsize 72 -fill white \
  -annotate +28+88 'Ormel' -font "$fonts/LiberationSans-Bold.ttf" -pointsize 15 -annotate +36+26 'Q R X   4' "$tmp/mask.png"
convert "$tmp/grad.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite "$tmp/text.png"
convert -size 325x306 xc:none -font "$fonts/LiberationSerif-BoldItalic.ttf" -pointsize 72 -stroke '#3b1e08' \
  -strokewidth 5 -fill '#3b1e08' -annotate +28+88 'Ormel' -font "$fonts/LiberationSans-Bold.ttf" -pointsize 15 \
  -strokewidth 3 -annotate +36+26 'Q R X   4' -blur 0x0.8 "$tmp/stroke.png"
convert -size 325x306 xc:black -fill white -draw "$shield" "$tmp/shieldmask.png"
convert -seed 17 -size 325x306 radial-gradient:'#c8502e'-'#3a0c06' -attenuate 0.35 +noise Gaussian -blur 0x0.6 "$tmp/fill.png"
convert "$tmp/fill.png" \( "$tmp/shieldmask.png" -evaluate multiply 0.92 \) -alpha off -compose CopyOpacity \
  -composite "$tmp/shield.png"
convert -size 325x306 xc:none "$tmp/shield.png" -composite \
  -fill none -stroke '#3b1e08' -strokewidth 3 -draw "$shield" \
  -stroke '#f3d28a' -strokewidth 1 -draw "path 'M 219,117 L 301,117 L 301,176 Q 301,228 260,256 Q 219,228 219,176 Z'" \
  -stroke '#2a1a0a' -strokewidth 2 -fill '#d9d9e0' -draw "polygon 257,98 263,98 263,222 260,234 257,222" \
  -fill '#8a5a1c' -stroke '#2a1a0a' -draw "roundrectangle 236,124 284,131 3,3" \
  -fill '#6b3f12' -draw "rectangle 257,100 263,122" -fill '#e0b050' -draw "circle 260,97 260,92" \
  "$tmp/stroke.png" -composite "$tmp/text.png" -composite \
  -stroke '#3b1e08' -strokewidth 1 -fill '#f0cf7a' -draw "rectangle 34,97 196,100" -depth 8 \
  "$root/shell/resources/titel.png"
