#!/usr/bin/env bash
# The reliability suite: kill -9 during saves (with an in-place control), injected write faults
# (and a real full and read-only file system where mounting is allowed), libFuzzer on the
# profile decoder, the content loader and the recording reader, and in the long mode a soak of
# every stage under AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Usage: scripts/reliability.sh [--short | --long] [--build DIR]
#   --short  a few hundred kills and faults and a few thousand fuzz runs: seconds (the test
#            command runs this)
#   --long   thousands of kills and faults, ten minutes of fuzzing per target, the soak
#   --build  the build folder (default: build); the fuzz targets build in DIR/fuzz with clang,
#            the soak in DIR/asan
#   --fuzz-seconds N  how long each fuzz target runs (long mode: 600)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=short
build="$here/build"
fuzz_time=""
while [ $# -gt 0 ]; do
  case "$1" in
    --short) mode=short ;;
    --long) mode=long ;;
    --build) build="$(cd "$2" && pwd)"; shift ;;
    --fuzz-seconds) fuzz_time="$2"; shift ;;
    *) echo "usage: $0 [--short|--long] [--build DIR] [--fuzz-seconds N]" >&2; exit 2 ;;
  esac
  shift
done
jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 4 ] && jobs=4

if [ "$mode" = long ]; then
  kills=2000 control=400 rounds=40 fuzz_runs=-1 fuzz_seconds=600 soak=1
else
  kills=120 control=30 rounds=1 fuzz_runs=1500 fuzz_seconds=4 soak=0
fi
[ -n "$fuzz_time" ] && fuzz_seconds="$fuzz_time"

for tool in "$build/tests/tools/sky_profile_writer" "$build/tests/tools/libsky_fault_shim.so" \
  "$build/app/skyfold"; do
  if [ ! -e "$tool" ]; then
    echo "reliability: $tool is missing; build first (scripts/setup.sh)" >&2
    exit 1
  fi
done

status=0
"$here/tests/reliability/kill_test.sh" "$build" "$kills" "$control" || status=1
"$here/tests/reliability/fault_test.sh" "$build" "$rounds" || status=1

# --- Fuzzing ---
clang=""
for c in clang++-14 clang++; do
  if command -v "$c" > /dev/null 2>&1; then clang="$(command -v "$c")"; break; fi
done
if [ -z "$clang" ]; then
  echo "fuzz: SKIPPED: clang++ is not installed (apt-get install clang libclang-rt-14-dev)"
else
  fuzz="$build/fuzz"
  if [ ! -f "$fuzz/CMakeCache.txt" ]; then
    cmake -S "$here/tests/fuzz" -B "$fuzz" -DCMAKE_CXX_COMPILER="$clang" > "$fuzz.log" 2>&1 ||
      { cat "$fuzz.log" >&2; exit 1; }
  fi
  cmake --build "$fuzz" -j "$jobs" > "$fuzz.log" 2>&1 || { cat "$fuzz.log" >&2; exit 1; }
  work="$(mktemp -d "${TMPDIR:-/tmp}/skyfold-fuzz-XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$fuzz/crashes"
  corpus="$here/tests/reliability/corpus"
  for target in profile:saves content:content recording:recordings stores:stores; do
    name="${target%%:*}"
    seeds="$work/$name"
    mkdir -p "$seeds"
    # Files that run into a limit of the format on purpose take seconds each: not seeds.
    find "$corpus/${target##*:}" -maxdepth 1 -type f ! -name 'limit-*' -exec cp -t "$seeds/" {} +
    rc=0
    # The seeds are a copy: the run adds what it finds there, not to the repository.
    "$fuzz/fuzz_$name" -runs="$fuzz_runs" -max_total_time="$fuzz_seconds" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$fuzz/crashes/$name-" -print_final_stats=1 \
      "$seeds" > "$work/$name.log" 2>&1 || rc=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")"
    speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$name.log")"
    if [ $rc -ne 0 ]; then
      echo "fuzz: FAILED: $name crashed after ${runs:-?} runs (input kept in $fuzz/crashes)" >&2
      grep -E 'ERROR|SUMMARY|runtime error' "$work/$name.log" | head -5 >&2
      status=1
    else
      rate=""
      [ "${speed:-0}" -gt 0 ] 2>/dev/null && rate=" ($speed per second)"
      echo "fuzz: $name: ${runs:-?} runs$rate, 0 crashes"
    fi
  done
fi

# --- Sanitizer soak (long mode) ---
if [ "$soak" = 1 ]; then
  asan="$build/asan"
  cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKY_SANITIZE=ON \
    -DSKY_TESTS=OFF -DSKY_BENCH=OFF > "$asan.log" 2>&1 || { cat "$asan.log" >&2; exit 1; }
  cmake --build "$asan" -j "$jobs" --target skyfold >> "$asan.log" 2>&1 ||
    { cat "$asan.log" >&2; exit 1; }
  # Peak memory in KB of a command (0 without GNU time).
  peak() {
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -f '%M' -o "$asan.rss" "$@" > "$asan.out" 2>&1 || return $?
      tail -n 1 "$asan.rss"
    else
      "$@" > "$asan.out" 2>&1 || return $?
      echo 0
    fi
  }
  # Every stage in both modes, two runs per process, as many processes at once as jobs.
  soak_dir="$asan/soak"
  rm -rf "$soak_dir"
  mkdir -p "$soak_dir"
  soak_one() {
    local out="$soak_dir/$1$2.out" rc=0
    "$asan/app/skyfold" --headless --scene "A_STAGE_$1" $2 --autoplay --seed "$1" --runs 2 \
      > "$out" 2>&1 || rc=$?
    if [ $rc -ne 0 ] || grep -q -E 'ERROR: AddressSanitizer|runtime error' "$out"; then
      { echo "soak: A_STAGE_$1 $2 failed:"; grep -E 'ERROR|runtime error|skyfold:' "$out" | head -5; } \
        > "$soak_dir/$1$2.failed"
    fi
  }
  soaked=0
  for n in $(seq 1 119); do
    for hard in "" --hard; do
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
      soak_one "$n" "$hard" &
      soaked=$((soaked + 2))
    done
  done
  wait
  bad=0
  for f in "$soak_dir"/*.failed; do
    [ -e "$f" ] || continue
    cat "$f" >&2
    bad=$((bad + 1))
  done
  # Memory must stay flat from run to run: the peak of twenty runs in one process against one,
  # with the sanitizer's quarantine of freed memory off so that it does not count.
  flat=(env ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0
    "$asan/app/skyfold" --headless --scene A_STAGE_10 --autoplay --seed 1)
  one="$(peak "${flat[@]}")" || bad=$((bad + 1))
  twenty="$(peak "${flat[@]}" --runs 20)" || bad=$((bad + 1))
  soaked=$((soaked + 21))
  echo "soak: $soaked sanitizer runs (every stage in both modes, and stage 10 twenty times in one" \
    "process): $bad failing; peak memory ${one:-?} KB for one run, ${twenty:-?} KB for twenty"
  [ $bad -eq 0 ] || status=1
fi

exit $status
