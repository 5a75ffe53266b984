#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors, runs every
# test, runs the unit tests again under AddressSanitizer and UBSan, then
# runs each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
jobs="$(nproc)"

# The debug build takes about 7 GiB and the sanitizer build 13; say so up front
# rather than failing in a link.
free_kib="$(df -Pk . | awk 'NR == 2 { print $4 }')"
if (( free_kib < 20 * 1024 * 1024 )); then
  echo "test.sh: only $((free_kib / 1024 / 1024)) GiB free here; the builds need about 20 GiB (14 under CI)" >&2
fi

cmake --preset debug -DGAME_WERROR=ON >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" --timeout 300
# A CI clone is thrown away after the run: its debug build has done its work,
# and the sanitizer build needs the room.
if [[ "${CI:-}" == true ]]; then
  rm -rf build/debug
fi

cmake --preset asan -DGAME_WERROR=ON >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs" --timeout 600

FUZZ_JOBS="$jobs" bash scripts/fuzz.sh
