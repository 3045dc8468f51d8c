#!/usr/bin/env bash
# Checks the formatting, builds ovcurve and runs every test: the normal build (unit,
# end-to-end, window and package tests), the unit and end-to-end tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer, the browser page against the native program
# in Chromium, Firefox and WebKit, and each libFuzzer target for about half a minute.
#
#   scripts/test.sh [--verbose]
#
# Each stage says in one line how it went and how long it took; what it prints goes to its
# log in build/test-logs/, shown in full only when the stage fails (--verbose shows all of it
# as it comes). The last line counts the tests of every stage: the ctest tests of both builds,
# the browser page's tests and one for each fuzzer, a stage that fails before its tests could
# run (the formatting, a build) counting as one failed:
#   tests: 1240 passed, 0 failed
# The exit status is 0 only when nothing failed. JOBS sets how many compiler and test jobs run
# at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
verbose=false
case ${1:-} in
  "") ;;
  --verbose) verbose=true ;;
  *) echo "usage: scripts/test.sh [--verbose]" >&2; exit 64 ;;
esac
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "test: JOBS must be a number of jobs, not '$jobs'" >&2; exit 64; }
scripts/setup.sh --web
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
passed=0 failed=0

# The tests a stage's log counts, as "PASSED FAILED", or nothing when it counts none.
count_ctest() {  # ctest's closing line: "98% tests passed, 2 tests failed out of 100"
  sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\2 \1/p' "$1" |
    tail -n 1 | awk '{ print $1 - $2, $2 }'
}
count_node() {  # node --test's summary: "# pass 40" and "# fail 0" (or with ℹ for a terminal)
  local pass fail
  pass=$(sed -nE 's/^(# |ℹ )pass ([0-9]+)$/\2/p' "$1" | tail -n 1)
  fail=$(sed -nE 's/^(# |ℹ )fail ([0-9]+)$/\2/p' "$1" | tail -n 1)
  [ -n "$pass" ] && [ -n "$fail" ] && echo "$pass $fail" || true
}
count_fuzz() {  # scripts/fuzz.sh: "fuzzing NAME for 30s" for each, "FAILED: NAME" for a failure
  local ran fail
  ran=$(grep -c '^fuzzing ' "$1" || true)
  fail=$(grep -c '^FAILED: ' "$1" || true)
  [ "$ran" -gt 0 ] && echo "$((ran - fail)) $fail" || true
}

# stage NAME COUNTER COMMAND...: runs COMMAND with its output in $logs/NAME.log and says how it
# went. COUNTER (or "-") reads the stage's tests off the log. Returns COMMAND's status.
stage() {
  local name=$1 counter=$2 log=$logs/$1.log start=$SECONDS status counts result p f
  shift 2
  set +e
  if $verbose; then
    "$@" </dev/null 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
  else
    "$@" </dev/null >"$log" 2>&1
    status=$?
  fi
  set -e
  counts=""
  [ "$counter" = - ] || counts=$($counter "$log")
  if [ -n "$counts" ]; then
    read -r p f <<<"$counts"
    # A stage that failed with all its tests passing failed outside them.
    [ "$status" -ne 0 ] && [ "$f" -eq 0 ] && f=1
    passed=$((passed + p)) failed=$((failed + f))
    result="$p passed, $f failed"
  elif [ "$status" -eq 0 ]; then
    result=ok
  else
    failed=$((failed + 1))
    result="failed"
  fi
  [ "$status" -eq 0 ] || result="$result (status $status)"
  if [ "$status" -ne 0 ] && ! $verbose; then
    echo "---- $name: $log ----"
    cat "$log"
    echo "---- end of $name ----"
  fi
  printf '%-16s %-36s %5d s\n' "$name" "$result" "$((SECONDS - start))"
  return "$status"
}
skip() {  # skip NAME WHY: a stage that cannot run counts as one failure
  failed=$((failed + 1))
  printf '%-16s %s\n' "$1" "not run: $2"
}

configure_and_build() {  # FOLDER CMAKE_OPTIONS...: everything of the build in FOLDER
  local folder=$1
  shift
  cmake -S . -B "$folder" "$@" && cmake --build "$folder" -j"$jobs"
}
run_ctest() { (cd "$1" && ctest --output-on-failure -j"$jobs"); }

stage format - scripts/check_format.sh || true

built=false
if stage build - configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
  built=true
  stage tests count_ctest run_ctest build || true
else
  skip tests "the build failed"
fi

if stage sanitize-build - configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug \
     -DOVCURVE_SANITIZE=ON; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp
  stage sanitize-tests count_ctest run_ctest build-sanitize || true
else
  skip sanitize-tests "the sanitizer build failed"
fi

# The browser page against the native program.
if $built; then
  stage browser count_node tests/web/run.sh build/ovcurve || true
else
  skip browser "the native program it is compared with was not built"
fi

# Every fuzzer for a bounded time (about half a minute each).
stage fuzz count_fuzz scripts/fuzz.sh || true

echo "logs: $logs/"
echo "tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
