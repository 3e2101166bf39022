#!/bin/sh
# Draws the two logos of the About dialog with ImageMagick. Both are drawn large; the dialog scales
# them down to a few line heights.
#   QORVET_logo_velke.png  the makers: a tile with three peaks over a baseline, the name below
#   pelartransp3.png       the partner institute, on a transparent ground: a ring of six
#                          bonded atoms around a migrating zone, the name below
set -e
cd "$(dirname "$0")"
convert -size 400x300 xc:white \
  -fill '#1d4e89' -draw 'roundrectangle 120,16 280,176 28,28' \
  -fill none -stroke '#ffffff' -strokewidth 8 \
  -draw 'path "M 134,146 L 158,146 C 168,146 170,60 178,60 C 186,60 188,146 198,146 C 208,146 210,98 217,98 C 224,98 226,146 234,146 C 242,146 246,40 254,40 C 262,40 264,146 272,146"' \
  -stroke '#f6b93b' -strokewidth 6 -draw 'line 134,160 272,160' \
  -stroke none -fill '#1d4e89' -font DejaVu-Sans-Bold -pointsize 72 -gravity south \
  -annotate +0+14 'QORVET' \
  -depth 8 -strip QORVET_logo_velke.png
convert -size 400x300 xc:none \
  -fill none -stroke '#2e7d32' -strokewidth 10 \
  -draw 'polygon 200,28 262,64 262,136 200,172 138,136 138,64' \
  -stroke none -fill '#2e7d32' \
  -draw 'circle 200,28 214,28' -draw 'circle 262,64 276,64' -draw 'circle 262,136 276,136' \
  -draw 'circle 200,172 214,172' -draw 'circle 138,136 152,136' -draw 'circle 138,64 152,64' \
  -fill '#f6b93b' -draw 'ellipse 200,100 34,20 0,360' \
  -fill '#2e7d32' -font DejaVu-Sans-Bold -pointsize 68 -gravity south \
  -annotate +0+14 'PELAR' \
  -depth 8 -strip pelartransp3.png
