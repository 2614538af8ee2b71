#!/usr/bin/env bash
# Makes our own pictures with ImageMagick: the window pictures and button textures of the sample
# colour schemes (sample/daten/*.jpg) and the title picture of the main menu
# (shell/resources/titel.png and titel@2x.png, transparent where the scheme background shows
# through).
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

# Title picture, at the size of the window and at twice that for high-resolution screens.
"$root/docs/title_picture.sh" 1 "$root/shell/resources/titel.png"
"$root/docs/title_picture.sh" 2 "$root/shell/resources/titel@2x.png"
