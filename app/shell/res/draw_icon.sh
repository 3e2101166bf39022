#!/bin/sh
# Draws the program's icon with ImageMagick: a rounded tile with the baseline and three peaks of
# an electrophoregram. The largest image comes first because a pixmap loads the first one.
set -e
cd "$(dirname "$0")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
convert -size 256x256 xc:none \
  -fill '#1d4e89' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill none -stroke '#ffffff' -strokewidth 10 \
  -draw 'path "M 28,200 L 64,200 C 78,200 80,70 92,70 C 104,70 106,200 120,200 C 134,200 136,120 146,120 C 156,120 158,200 170,200 C 182,200 186,40 198,40 C 210,40 214,200 228,200"' \
  -stroke '#f6b93b' -strokewidth 8 -draw 'line 28,222 228,222' \
  "$tmp/master.png"
for size in 48 32 16; do
  convert "$tmp/master.png" -resize "${size}x${size}" -depth 8 "$tmp/$size.png"
done
convert "$tmp/48.png" "$tmp/32.png" "$tmp/16.png" Zonalyx_icon.ico
