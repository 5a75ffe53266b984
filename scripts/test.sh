#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors, runs every
# test, runs the unit tests again under AddressSanitizer and UBSan, then
# runs each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
jobs="$(nproc)"

# Both builds together take about 15 GiB; say so up front rather than failing in a link.
free_kib="$(df -Pk . | awk 'NR == 2 { print $4 }')"
if (( free_kib < 16 * 1024 * 1024 )); then
  echo "test.sh: only $((free_kib / 1024 / 1024)) GiB free here; the debug and sanitizer builds need about 15 GiB" >&2
fi

cmake --preset debug -DGAME_WERROR=ON >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" --timeout 300

cmake --preset asan -DGAME_WERROR=ON >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs" --timeout 600

FUZZ_JOBS="$jobs" bash scripts/fuzz.sh
