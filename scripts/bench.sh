#!/usr/bin/env bash
# Builds ovcurve and runs every benchmark: screen redraws, printouts and their PDF rendering,
# whole runs of the program as processes (with the matplotlib peer when python3-matplotlib is
# installed), and the window's idle cost under Xvfb. Prints one table (Markdown).
# Benchmarks are measurements, not tests: nothing here fails on a missed target.
set -euo pipefail
cd "$(dirname "$0")/.."
# The matplotlib peer is optional: without it its line reads n/a.
scripts/setup.sh --bench || echo "bench: going on without the packages above" >&2
jobs=$(nproc)
out=build/bench-results
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" >/dev/null
mkdir -p "$out"
run() {  # NAME BINARY: the benchmark's JSON to $out/NAME.json, its own table to the terminal's stderr
  echo "running $2" >&2
  "build/$2" --benchmark_out="$out/$1.json" --benchmark_out_format=json >&2
}
run screen screen_bench
run print print_bench
run process process_bench
echo "measuring the idle window (about 15 s)" >&2
bench/idle_window.sh build/ovcurve 10 >"$out/idle.txt" 2>/dev/null || echo "n/a" >"$out/idle.txt"
echo >&2
python3 bench/bench_table.py "$out"
