#!/usr/bin/env bash
# Draws consecutive stages a few seconds after they open, side by side, so that two neighbours
# that look alike show at once.
# Usage: scripts/look_strip.sh FIRST LAST OUT.png [BUILD_DIR]   (default build dir: build)
# FRAMES=n picks the moment (90 a second; default 400). Needs ImageMagick's montage.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
first="$1" last="$2" out="$3"
game="${4:-$here/build}/app/skyfold"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shots=()
for ((n = first; n <= last; n++)); do
  "$game" --scene "A_STAGE_$n" --frames "${FRAMES:-400}" --language 1 --data-dir "$work/data" \
    --screenshot "$work/$n.png" >/dev/null
  shots+=("$work/$n.png")
done
montage "${shots[@]}" -tile "$((last - first + 1))x1" -geometry 146x300+2+0 "$out"
echo "$out"
