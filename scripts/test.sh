#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors, runs every
# test, runs the unit tests again under AddressSanitizer and UBSan, then
# runs each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
jobs="$(nproc)"

cmake --preset debug -DGAME_WERROR=ON >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" --timeout 300

cmake --preset asan -DGAME_WERROR=ON >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs" --timeout 600

FUZZ_JOBS="$jobs" bash scripts/fuzz.sh
