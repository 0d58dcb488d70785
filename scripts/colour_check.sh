#!/usr/bin/env bash
# Measures how well enemy shots stand out at each stage theme's densest moment (the moments of
# scripts/look_themes.sh), with the enemy shot options off and on, for normal vision and under
# simulated protanopia, deuteranopia and tritanopia (docs/accessibility.md).
# Usage: scripts/colour_check.sh [BUILD_DIR] [CSV]   (default: build, colour_check.csv)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$here/build}/app/skyfold"
csv="${2:-colour_check.csv}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
rm -f "$csv"
"$game" --headless --scene A_STAGE_1 --frames 2 --data-dir "$data/fresh" >/dev/null
while read -r theme stage level frame; do
  rm -rf "$data/run" && mkdir -p "$data/run"
  sed -E "s/\"(MINI_)?PP([0-9]+)_LV\":[0-9]+/\"\1PP\2_LV\":$level/g" "$data/fresh/save" \
    >"$data/run/save"
  "$game" --scene "A_STAGE_$stage" --autoplay --language 1 --frames "$frame" \
    --data-dir "$data/run" --colour-check "$csv"
done < <(grep -v "^#" "$here/scripts/theme_moments.txt")
echo "$csv"
