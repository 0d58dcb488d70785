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
# theme, stage, craft level, frame of the densest moment (scripts/theme_moments.txt)
while read -r theme stage level frame; do
  rm -rf "$data/run" && mkdir -p "$data/run"
  sed -E "s/\"(MINI_)?PP([0-9]+)_LV\":[0-9]+/\"\1PP\2_LV\":$level/g" "$data/fresh/save" \
    >"$data/run/save"
  "$game" --scene "A_STAGE_$stage" --autoplay --language 1 --frames "$frame" \
    --data-dir "$data/run" --screenshot "$out/theme_$theme.png"
done < <(grep -v "^#" "$here/scripts/theme_moments.txt")
echo "docs/look: theme_*.png"
