#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs them side by side,
# each from its seed corpus (fuzz/corpus/<target>/) for FUZZ_SECONDS seconds
# (30 by default). Fails on any crash, leak, sanitizer report or stuck input;
# the input that did it is left in build/fuzz/runs/<target>/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"

seconds="${FUZZ_SECONDS:-30}"
jobs="${FUZZ_JOBS:-6}"
targets=(table reply framer packet socketio server)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

runs="$root/build/fuzz/runs"
rm -rf "$runs"
pids=()
for t in "${targets[@]}"; do
  work="$runs/$t"
  mkdir -p "$work/found"
  # New inputs go to a scratch folder; the committed seeds are only read.
  (cd "$work" && ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
     "$root/build/fuzz/fuzz/$t/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 -artifact_prefix="$work/" found "$root/fuzz/corpus/$t" >log 2>&1) &
  pids+=($!)
done

passed=0
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs_done="$(grep -o 'number_of_executed_units: *[0-9]*' "$runs/$t/log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz: $t ran $runs_done inputs in ${seconds}s, no fault"
    passed=$((passed + 1))
  else
    echo "fuzz: $t FAILED (log and input in $runs/$t/):"
    tail -n 60 "$runs/$t/log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
