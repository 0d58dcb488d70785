#!/usr/bin/env bash
# Redraws the pictures of the game's look in docs/look/: the contact sheet of every model and
# two stage screenshots (stage 1 in play, the boss of stage 5), each made by the game itself.
# Usage: scripts/look.sh [BUILD_DIR]   (default: build; the game must be built there)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$here/build}/app/skyfold"
out="$here/docs/look"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
"$game" --contact-sheet "$out/models.png" --data-dir "$data"
# Frames at 90 a second, flown by the autopilot, English texts.
"$game" --scene A_STAGE_1 --autoplay --language 1 --frames 1850 --data-dir "$data" \
  --screenshot "$out/stage1.png"
"$game" --scene A_STAGE_5 --autoplay --language 1 --frames "${BOSS_FRAME:-6400}" \
  --data-dir "$data" --screenshot "$out/stage5_boss.png"
echo "docs/look: models.png, stage1.png, stage5_boss.png"
