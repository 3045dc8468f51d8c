#!/usr/bin/env bash
# Builds ovcurve and runs every benchmark: screen redraws, printouts and their PDF rendering,
# whole runs of the program as processes (with the matplotlib peer when python3-matplotlib is
# installed), and the window's idle cost under Xvfb. Prints one table (Markdown).
# Benchmarks are measurements, not tests: nothing here fails on a missed target.
#
#   scripts/bench.sh [--before REVISION]
#
# With --before, the program at REVISION (a commit, a tag, a branch) is built too, in
# build/bench-before, and every benchmark runs for both programs one after the other, so that
# the table shows the figures of both from the same run of the same machine. Each benchmark is
# the median of five repetitions. Pin it to cores with taskset to keep other work out. JOBS
# sets how many compiler jobs run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
before=""
if [ "${1:-}" = "--before" ]; then
  before=${2:?"usage: scripts/bench.sh [--before REVISION]"}
elif [ $# -gt 0 ]; then
  echo "usage: scripts/bench.sh [--before REVISION]" >&2
  exit 64
fi
# The matplotlib peer is optional: without it its line reads n/a.
scripts/setup.sh --bench || echo "bench: going on without the packages above" >&2
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "bench: JOBS must be a number of jobs, not '$jobs'" >&2; exit 64; }
out=build/bench-results
build() {  # SOURCE BUILD: the program and its benchmarks, optimised as a release with symbols
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVCURVE_TESTS=OFF >/dev/null
  cmake --build "$2" -j"$jobs" >/dev/null
}
build . build
rm -rf "$out"
mkdir -p "$out/now"
if [ -n "$before" ]; then
  source=build/bench-before/source
  rm -rf "$source"
  mkdir -p "$source" "$out/before"
  git archive "$before" | tar -x -C "$source"
  echo "building $before in build/bench-before" >&2
  build "$source" build/bench-before/build
fi
run() {  # NAME BINARY: each program's JSON to $out/{now,before}/NAME.json
  local side dir
  for side in now before; do
    dir=build
    if [ "$side" = before ]; then
      [ -n "$before" ] || continue
      dir=build/bench-before/build
    fi
    echo "running $2 ($side)" >&2
    "$dir/$2" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      --benchmark_out="$out/$side/$1.json" --benchmark_out_format=json >&2
  done
}
run screen screen_bench
run print print_bench
run process process_bench
echo "measuring the idle window (about 15 s)" >&2
bench/idle_window.sh build/ovcurve 10 >"$out/now/idle.txt" 2>/dev/null || echo "n/a" >"$out/now/idle.txt"
echo >&2
if [ -n "$before" ]; then
  python3 bench/bench_table.py "$out/now" "$out/before" "$before"
else
  python3 bench/bench_table.py "$out/now"
fi
