#!/usr/bin/env bash
# Redraws docs/look/theme_<theme>.png: for each of the nine stage themes, the densest moment of
# one of its stages (the most enemy shots and coins on the screen at once while the craft
# flies), flown by the autopilot with the craft and wingman at a level a player has there.
# Usage: scripts/look_themes.sh [BUILD_DIR]   (default: build; the game must be built there)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$here/build}/app/skyfold"
out="$here/docs/look"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# A fresh profile, as the game writes it.
"$game" --headless --scene A_STAGE_1 --frames 2 --data-dir "$data/fresh" >/dev/null
# theme, stage, craft level, frame (90 a second) of the densest moment
while read -r theme stage level frame; do
  rm -rf "$data/run" && mkdir -p "$data/run"
  sed -E "s/\"(MINI_)?PP([0-9]+)_LV\":[0-9]+/\"\1PP\2_LV\":$level/g" "$data/fresh/save" \
    >"$data/run/save"
  "$game" --scene "A_STAGE_$stage" --autoplay --language 1 --frames "$frame" \
    --data-dir "$data/run" --screenshot "$out/theme_$theme.png"
done <<'TABLE'
meadow 5 1 8751
coast 12 5 7221
canyon 21 6 5858
city 27 14 9319
snow 29 14 2548
volcano 38 10 6290
night 43 11 6631
clouds 53 22 8438
space 58 15 7437
TABLE
echo "docs/look: theme_*.png"
