#!/usr/bin/env bash
# Fault test: makes the system calls of a save fail (write, fsync, close, rename; with a full
# disk, a failing device, a read-only file system, a quota) and checks that the profile on disk is
# never lost or damaged: the old one stays when the save reports failure, the new one is there
# when it reports success. The game's simulator, under faults that persist, must exit non-zero and
# say why. With root rights and mount(8), a real full and a real read-only file system are tried
# too.
#
# Usage: fault_test.sh BUILD_DIR ROUNDS
set -euo pipefail
build="$1"
rounds="$2"
writer="$build/tests/tools/sky_profile_writer"
shim="$build/tests/tools/libsky_fault_shim.so"
game="$build/app/skyfold"
# A sanitizer build wants its runtime first; the shim comes first here, which is harmless.
asan_options="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
work="$(mktemp -d "${TMPDIR:-/tmp}/skyfold-fault-XXXXXX")"
mounted=""
cleanup() {
  if [ -n "$mounted" ]; then umount "$mounted" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

injected=0
lost=0
silent=0
fail() {
  echo "fault test: FAILED: $*" >&2
  lost=$((lost + 1))
}

# Coins of the profile in `dir` ("none" or "damaged" when there is no whole profile).
coins_in() {
  local verdict
  verdict="$("$writer" check "$1" 0)" || true
  case "$verdict" in
    *whole*) echo "${verdict##* }" ;;
    *none*) echo none ;;
    *) echo damaged ;;
  esac
}

# One save of `new` coins over a profile of `old` coins, with the fault described by the
# environment assignments given.
inject() {
  local old="$1" new="$2"
  shift 2
  local dir="$work/data"
  rm -rf "$dir" "$work/struck"
  mkdir -p "$dir"
  "$writer" once "$dir" "$old" > /dev/null
  local out rc=0
  out="$(env "$@" SKY_FAULT_DIR="$dir" SKY_FAULT_LOG="$work/struck" LD_PRELOAD="$shim" \
    ASAN_OPTIONS="$asan_options" "$writer" once "$dir" "$new")" || rc=$?
  [ -s "$work/struck" ] || return 0  # the call to fail never came: nothing was injected
  injected=$((injected + 1))
  local now
  now="$(coins_in "$dir")"
  if [ $rc -eq 0 ]; then
    [ "$now" = "$new" ] || fail "$* reported a save, but the file holds $now, not $new"
  else
    [ "$now" = "$old" ] || fail "$* failed, and the file holds $now instead of the old $old"
    case "$out" in failed:\ ?*) ;; *) silent=$((silent + 1)); fail "$* failed without a reason" ;; esac
  fi
}

for ((round = 0; round < rounds; round++)); do
  old=$((100 + round))
  new=$((5000 + round))
  for err in ENOSPC EIO EROFS EDQUOT; do
    for at in 1 2 3; do
      inject "$old" "$new" SKY_FAULT_OP=write SKY_FAULT_AT=$at SKY_FAULT_ERRNO=$err
      inject "$old" "$new" SKY_FAULT_OP=write SKY_FAULT_AT=$at SKY_FAULT_ERRNO=$err SKY_FAULT_PARTIAL=1
      inject "$old" "$new" SKY_FAULT_OP=fsync SKY_FAULT_AT=$at SKY_FAULT_ERRNO=$err
      inject "$old" "$new" SKY_FAULT_OP=close SKY_FAULT_AT=$at SKY_FAULT_ERRNO=$err
      inject "$old" "$new" SKY_FAULT_OP=rename SKY_FAULT_AT=$at SKY_FAULT_ERRNO=$err
    done
  done
done
echo "fault test: $injected faults injected into saves: $lost profiles lost or damaged," \
  "$silent failures without a reason"

# The game itself: a stage cleared while every save fails must not look like a success.
simulated=0
for op in write fsync close rename; do
  dir="$work/game"
  rm -rf "$dir"
  mkdir -p "$dir"
  "$writer" once "$dir" 111 > /dev/null
  rc=0
  out="$(SKY_FAULT_DIR="$dir" SKY_FAULT_OP=$op SKY_FAULT_AT=1 SKY_FAULT_ALL=1 SKY_FAULT_ERRNO=ENOSPC \
    ASAN_OPTIONS="$asan_options" LD_PRELOAD="$shim" \
    "$game" --headless --scene A_STAGE_1 --autoplay --seed 7 --data-dir "$dir" 2> /dev/null)" ||
    rc=$?
  simulated=$((simulated + 1))
  [ $rc -ne 0 ] || fail "the simulator exited 0 although every $op failed"
  case "$out" in *"not saved"*) ;; *) fail "the simulator did not say the $op failure" ;; esac
  [ "$(coins_in "$dir")" = 111 ] || fail "the simulator's failed saves ($op) changed the profile"
done
echo "fault test: $simulated simulated stages with failing saves: all exited non-zero with the reason"

# A stage end cut short after any write, as a crash there leaves the disk (every later replace
# fails): the profile still loads, and it holds the run's coins only together with its stars.
cuts=0
for at in 1 2 3 4 5 6 7 8; do
  dir="$work/cut"
  rm -rf "$dir"
  mkdir -p "$dir"
  SKY_FAULT_DIR="$dir" SKY_FAULT_OP=rename SKY_FAULT_AT=$at SKY_FAULT_ALL=1 SKY_FAULT_ERRNO=EIO \
    ASAN_OPTIONS="$asan_options" LD_PRELOAD="$shim" \
    "$game" --headless --scene A_STAGE_1 --autoplay --seed 7 --data-dir "$dir" > /dev/null 2>&1 || true
  cuts=$((cuts + 1))
  read -r coins stars < <("$writer" show "$dir") || true
  case "$coins" in
    none) ;;  # cut before the first save: a new profile at the next start
    damaged) fail "a stage end cut after write $at left a profile that does not load" ;;
    *) if [ "$coins" != 400 ] && [ "${stars:-0}" = 0 ]; then
         fail "a stage end cut after write $at left its coins ($coins) without its stars"
       fi ;;
  esac
done
echo "fault test: $cuts stage ends cut after each of their first writes: every profile whole," \
  "coins and stars together"

# Real file systems, where this machine lets us mount one.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/fs" && mount -t tmpfs -o size=512k tmpfs "$work/fs" 2> /dev/null; then
  mounted="$work/fs"
  dir="$work/fs/data"
  mkdir -p "$dir"
  "$writer" once "$dir" 111 > /dev/null
  dd if=/dev/zero of="$work/fs/filler" bs=4k 2> /dev/null || true  # fills the file system
  rc=0
  out="$("$writer" once "$dir" 222)" || rc=$?
  [ $rc -ne 0 ] || fail "a save on a full file system reported success"
  [ "$(coins_in "$dir")" = 111 ] || fail "a save on a full file system damaged the profile"
  rc=0
  "$game" --headless --scene A_STAGE_1 --autoplay --seed 7 --data-dir "$dir" > /dev/null 2>&1 || rc=$?
  [ $rc -ne 0 ] || fail "the simulator exited 0 on a full file system"
  rm -f "$work/fs/filler"
  mount -o remount,ro "$work/fs"
  rc=0
  out="$("$writer" once "$dir" 333)" || rc=$?
  [ $rc -ne 0 ] || fail "a save on a read-only file system reported success"
  rc=0
  out="$("$game" --headless --scene A_STAGE_1 --autoplay --seed 7 --data-dir "$dir" 2>&1)" || rc=$?
  [ $rc -ne 0 ] || fail "the simulator exited 0 on a read-only file system"
  case "$out" in *"cannot be written"*) ;; *) fail "no warning at start on a read-only data folder" ;; esac
  [ "$(coins_in "$dir")" = 111 ] || fail "the read-only file system lost the profile"
  umount "$work/fs"
  mounted=""
  echo "fault test: a real full and a real read-only file system: profile kept, failures reported"
else
  echo "fault test: no real full or read-only file system here (needs root and mount); the injected faults stand in"
fi

[ $lost -eq 0 ]
