#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan, and runs each for a bounded time
# (FUZZ_SECONDS, default 30) on a copy of its seed corpus. A crash, a sanitizer report, a
# hang (an input taking over 5 s), more than 256 MB of memory or a leak fails the run. JOBS
# sets how many compiler jobs run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
seconds=${FUZZ_SECONDS:-30}
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: JOBS must be a number of jobs, not '$jobs'" >&2; exit 64; }
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOVCURVE_FUZZ=ON -DOVCURVE_WINDOW=OFF -DOVCURVE_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# AddressSanitizer keeps freed memory aside (256 MB of it by default) to catch late uses; a
# smaller reserve keeps that from counting against the memory limit, which is for the code.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16
failed=0
for fuzzer in "$top"/build-fuzz/fuzz/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  seeds=$top/fuzz/corpus/$name
  work=$top/build-fuzz/corpus-work/$name
  mkdir -p "$work" "$seeds"
  log=build-fuzz/$name.log
  # The printer streams go up to 1 MB (a sheet's worth of raster rows); the rest stay short.
  max_len=()
  if [ "$name" = printer_stream ]; then max_len=(-max_len=1048576); fi
  echo "fuzzing $name for ${seconds}s"
  if ! "$fuzzer" "$work" "$seeds" "${max_len[@]}" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=256 \
       -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$top/build-fuzz/$name-" >"$log" 2>&1; then
    echo "FAILED: $name (log: $log)"
    tail -n 40 "$log"
    failed=1
  else
    grep -E '^stat::number_of_executed_units' "$log" || true
  fi
done
exit $failed
