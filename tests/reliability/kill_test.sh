#!/usr/bin/env bash
# Kill test: kills a process with SIGKILL while it saves the profile the way the game does, then
# starts on its data folder and judges the save file. Every file must be a whole profile at least
# as new as the last save the writer reported; no temporary file may survive the start. The
# in-place control (a writer that overwrites the file in pieces) must tear, or the test could not
# see tearing at all.
#
# Usage: kill_test.sh BUILD_DIR KILLS CONTROL_KILLS
set -euo pipefail
build="$1"
kills="$2"
control="$3"
writer="$build/tests/tools/sky_profile_writer"
work="$(mktemp -d "${TMPDIR:-/tmp}/skyfold-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Runs `n` kills of the writer in `mode`; prints "whole torn stale lost leftover cleaned".
run_kills() {
  local n="$1" mode="$2"
  local whole=0 torn=0 stale=0 lost=0 leftover=0 cleaned=0
  for ((i = 0; i < n; i++)); do
    local dir="$work/data"
    rm -rf "$dir"
    mkdir -p "$dir"
    # A first kill lands in the writer's start or its first saves, later ones mid-stream.
    "$writer" loop "$dir" $mode > "$work/acks" 2> /dev/null &
    local pid=$!
    # The control is killed only once it is saving: a slow start (a sanitizer build) would
    # otherwise take every kill before its first write and the control could never tear.
    if [ -n "$mode" ]; then
      local t=0
      while [ ! -s "$work/acks" ] && ((t++ < 500)); do sleep 0.01; done
    fi
    sleep "0.0$(printf '%02d' $((RANDOM % 35 + 3)))"
    kill -9 "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    local acked
    acked="$(tail -n 1 "$work/acks" 2> /dev/null || true)"
    local verdict rc=0
    verdict="$("$writer" check "$dir" "${acked:-0}")" || rc=$?
    case "$verdict" in cleaned*) cleaned=$((cleaned + 1)) ;; esac
    case $rc in
      0) whole=$((whole + 1)) ;;
      3) torn=$((torn + 1)) ;;
      4) stale=$((stale + 1)) ;;
      5) lost=$((lost + 1)) ;;
      6) leftover=$((leftover + 1)) ;;
      *) echo "kill test: the checker failed ($rc): $verdict" >&2; exit 1 ;;
    esac
  done
  echo "$whole $torn $stale $lost $leftover $cleaned"
}

read -r whole torn stale lost leftover cleaned < <(run_kills "$kills" "")
echo "kill test: $kills kills during saves: $whole whole, $torn torn, $stale stale, $lost lost," \
  "$leftover with temporary files left after a start ($cleaned starts removed one)"
# A slow build tears the control less often: more rounds of kills until it tears once.
ckills=0 ctorn=0 cwhole=0
for ((round = 0; round < 10 && control > 0 && ctorn == 0; round++)); do
  read -r w t _ _ _ _ < <(run_kills "$control" "--in-place")
  ckills=$((ckills + control)) ctorn=$((ctorn + t)) cwhole=$((cwhole + w))
done
echo "kill test: in-place control: $ckills kills, $ctorn torn, $cwhole whole"

status=0
if ((torn + stale + lost + leftover > 0)); then
  echo "kill test: FAILED: a kill during a save damaged the profile" >&2
  status=1
fi
if ((control > 0 && ctorn == 0)); then
  echo "kill test: FAILED: the in-place control never tore, so tearing would go unseen" >&2
  status=1
fi
exit $status
