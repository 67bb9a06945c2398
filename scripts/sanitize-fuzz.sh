#!/usr/bin/env bash
# The sanitizer suite and the fuzzers: builds Scrivora with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer (one build holds the tests and the fuzz targets),
# runs the whole test suite in it, then every fuzz target for FUZZ_SECONDS each
# (default 30) and prints each target's executions.
#   scripts/sanitize-fuzz.sh            build, tests, fuzzers (what CI runs)
#   scripts/sanitize-fuzz.sh --no-tests build, fuzzers only
#   scripts/sanitize-fuzz.sh --logic    the text-logic tests (gtest_<area>) and
#                                       each fuzz target's seeds replayed: a
#                                       third of the build, for a quick check
# Build folder: $SCRIVORA_SANITIZE_BUILD_DIR, else ./build-sanitize.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${SCRIVORA_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
SECONDS_EACH="${FUZZ_SECONDS:-30}"
RUN_TESTS=1
[ "${1:-}" = "--no-tests" ] && RUN_TESTS=0
# --logic replays each target's seed corpus only (FUZZ_SECONDS=0), so that its
# result does not depend on what a random search happens to reach.
[ "${1:-}" = "--logic" ] && RUN_TESTS=logic && SECONDS_EACH="${FUZZ_SECONDS:-0}"

"$ROOT/scripts/install-deps.sh"
LAUNCHER=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR=1
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# -O1 and line tables only: a third less compile time than -O2 -g, and every
# report still names file and line.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${LAUNCHER[@]}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DSCRIVORA_FUZZ=ON >/dev/null
start=$(date +%s)
if [ "$RUN_TESTS" = logic ]; then
  targets=(fuzz_all)
  for dir in "$ROOT"/tests/*/; do
    compgen -G "$dir/test_*.cpp" >/dev/null && targets+=("gtest_$(basename "$dir")")
  done
  cmake --build "$BUILD" --target "${targets[@]}"
else
  cmake --build "$BUILD"
fi
echo "== sanitizer build: $(( $(date +%s) - start )) s"

export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if [ "$RUN_TESTS" = logic ]; then
  start=$(date +%s)
  for bin in "$BUILD"/tests/gtest_*; do
    [ -f "$bin" ] && [ -x "$bin" ] || continue
    "$bin" --gtest_brief=1
  done
  echo "== sanitizer text-logic tests: passed in $(( $(date +%s) - start )) s"
elif [ "$RUN_TESTS" = 1 ]; then
  start=$(date +%s)
  # A few end-to-end tests wait for a started process with a deadline; under
  # the sanitizers' slowdown on a busy machine one may miss it, so a failed
  # entry gets one more run. A sanitizer report fails both runs alike.
  (cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --repeat until-pass:2)
  echo "== sanitizer test suite: passed in $(( $(date +%s) - start )) s"
fi

# Each target starts from its seeds (fuzz/corpus/<name>) in a scratch copy, so
# the run never changes the checked-in corpus; a crash leaves its input in
# $BUILD/fuzz-artifacts/ and fails the run.
ARTIFACTS="$BUILD/fuzz-artifacts"
mkdir -p "$ARTIFACTS"
fuzz_start=$(date +%s)
failed=0
for bin in "$BUILD"/fuzz/fuzz_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  name="$(basename "$bin")"
  seeds="$ROOT/fuzz/corpus/${name#fuzz_}"
  work="$(mktemp -d)"
  log="$ARTIFACTS/$name.log"
  corpora=("$work")
  [ -d "$seeds" ] && corpora+=("$seeds")
  set +e
  if [ "$SECONDS_EACH" = 0 ]; then
    limit=(-runs=0)
  else
    limit=(-max_total_time="$SECONDS_EACH")
  fi
  # A fixed seed per target (from its name): a run that finds a fault finds
  # it again on the next run, and a green run stays green.
  seed="$(printf '%s' "$name" | cksum | cut -d' ' -f1)"
  "$bin" "${limit[@]}" -seed="$seed" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$ARTIFACTS/$name-" "${corpora[@]}" >"$log" 2>&1
  code=$?
  set -e
  rm -rf "$work"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  if [ "$code" -ne 0 ]; then
    failed=1
    echo "== $name: FAILED (exit $code) after ${execs:-?} executions; log: $log"
    grep -m1 -A30 -E "ERROR: |check failed|runtime error" "$log" || tail -40 "$log"
  else
    if [ "$SECONDS_EACH" = 0 ]; then
      echo "== $name: ${execs:-?} seed inputs replayed, no crash"
    else
      echo "== $name: ${execs:-?} executions in ${SECONDS_EACH} s, no crash"
    fi
  fi
done
echo "== fuzz targets: $(( $(date +%s) - fuzz_start )) s"
exit "$failed"
