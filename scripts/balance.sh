#!/usr/bin/env bash
# Redraws the balance report in docs/balance/: normal mode at the levels the coins of the earlier
# stages bought, hard mode at the levels bought by the end of normal mode, both again with the
# human-like pilot, and the check that no stage clears without input; 20 runs a stage, seeds 1
# to 20, on every core (JOBS limits the worker processes); then the four curves on one page.
# Usage: scripts/balance.sh [BUILD_DIR]   (default: build; the game must be built there)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$(cd "${1:-$here/build}" && pwd)/app/skyfold"
cd "$here"
out=docs/balance
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
run() {
  local name="$1"
  shift
  local start=$SECONDS
  rm -rf "${scratch:?}"/*
  "$game" --report --runs "${RUNS:-20}" --seed 1 ${JOBS:+--jobs "$JOBS"} --out "$scratch" "$@" >"$out/$name.txt"
  # The CSV is the machine-readable copy kept here, the PNG the picture.
  for file in "$scratch"/skyfold-report*.csv "$scratch"/skyfold-report*.png; do
    [ -e "$file" ] && mv "$file" "$out/$name.${file##*.}"
  done
  echo "$name: $((SECONDS - start)) s"
}
run normal --level-from-economy
run hard --hard --level-from-economy
run person --pilot person --level-from-economy
run person-hard --pilot person --hard --level-from-economy
run no-input --no-input
sed -i '/^written: /d' "$out"/*.txt
# Both pilots and both modes on one page.
rm -rf "${scratch:?}"/*
"$game" --curves "$out/normal.csv,$out/hard.csv,$out/person.csv,$out/person-hard.csv" --out "$scratch" >/dev/null
mv "$scratch/skyfold-curves.png" "$out/curves.png"
echo "docs/balance: normal, hard, person, person-hard, no-input (.txt, .csv, .png), curves.png"
