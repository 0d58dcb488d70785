#!/usr/bin/env bash
# Every stage in both modes, each the first run of a process of its own, flown by the autopilot
# with a new profile's craft: the heap allocations of the world's ticks from the loaded scene to
# the frame before the result (skyfold --count-allocations). Prints one line per run and a
# summary (how many runs allocate, the median and the most).
# usage: bench/allocation_sweep.sh [SKYFOLD_BINARY] [JOBS] [OUT_FILE]
set -euo pipefail
bin="$(realpath "${1:-build/app/skyfold}")"
jobs="${2:-4}"
out="${3:-$(mktemp)}"
for mode in normal hard; do
  for s in $(seq 1 119); do echo "$s $mode"; done
done | xargs -P "$jobs" -n 2 sh -c '
  flag=""; [ "$2" = hard ] && flag=--hard
  line=$("$0" --headless --autoplay --scene "A_STAGE_$1" $flag --count-allocations | head -1)
  n=$(printf "%s" "$line" | sed -n "s/.*allocations after load \([0-9]*\).*/\1/p")
  first=$(printf "%s" "$line" | sed -n "s/.*the first at frame \([0-9]*\).*/\1/p")
  echo "$1 $2 ${n:-failed} ${first:-0}"
' "$bin" | sort -k2,2 -k1,1n > "$out"
cat "$out"
sort -k3,3n "$out" | awk '$3 == "failed" { failed++; next }
     { n[++m] = $3 + 0; if ($3 + 0 > 0) alloc++; if ($3 + 0 >= worst) { worst = $3 + 0; at = "stage " $1 " " $2 } }
     END {
       median = m % 2 ? n[(m + 1) / 2] : (n[m / 2] + n[m / 2 + 1]) / 2;
       printf "summary: %d runs, %d allocate after load; median %g, most %d (%s)%s\n",
              m, alloc, median, worst, at, failed ? ", " failed " failed" : "" }'
