#!/usr/bin/env bash
# scrivora-cli compare --unified against GNU diff -u on the 1,000,000-line file
# with 1% of its lines changed: best wall time and peak memory (maximum
# resident set) of REPEAT runs each, and a check that patch turns the first
# file into the second with scrivora's output.
#
#   BUILD_DIR=/path/to/build bench/compare_unified.sh
set -u
cd "$(dirname "$0")"
BENCH_DIR=$(pwd)
OUT="$BENCH_DIR/out"
BUILD_DIR=${BUILD_DIR:-$BENCH_DIR/../build}
CLI="$BUILD_DIR/scrivora-cli"
REPEAT=${REPEAT:-3}
mkdir -p "$OUT"
[[ -x "$CLI" ]] || { echo "scrivora-cli not found in $BUILD_DIR (set BUILD_DIR)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "GNU time is needed (package time)" >&2; exit 2; }

A="$OUT/lines-1m.txt"
B="$OUT/lines-1m-edited.txt"
[[ -s "$A" ]] || python3 "$BENCH_DIR/gen_lines.py" "$A" 1000000 20261212
[[ -s "$B" ]] || python3 "$BENCH_DIR/gen_diff.py" "$B" edit "$A" 1

# measure NAME COMMAND...: best seconds and the largest peak memory in MB.
measure() {
    local name=$1; shift
    local best="" peak=0 line t m
    for ((i = 0; i < REPEAT; i++)); do
        /usr/bin/time -o "$OUT/$name.time" -f "%e %M" "$@" > "$OUT/$name.out" 2>/dev/null
        line=$(tail -1 "$OUT/$name.time")
        t=${line% *}; m=${line#* }
        if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
        (( m > peak )) && peak=$m
    done
    printf '%s %s %s\n' "$name" "$best" "$((peak / 1024))"
}

read -r _ ours_t ours_m < <(measure compare-unified "$CLI" compare --unified "$A" "$B")
read -r _ gnu_t gnu_m < <(measure diff-u diff -u "$A" "$B")

cp "$A" "$OUT/patched.txt"
if patch --quiet --binary "$OUT/patched.txt" "$OUT/compare-unified.out" && cmp -s "$OUT/patched.txt" "$B"; then
    check="patch gives the second file"
else
    check="PATCH FAILED"
fi
rm -f "$OUT/patched.txt" "$OUT/patched.txt.orig"

printf '%-28s %10s %10s %10s %10s %8s %8s\n' "row" "scrivora s" "diff s" "time x" "scrivora MB" "diff MB" "mem x"
printf '%-28s %10s %10s %10s %10s %8s %8s\n' "compare-unified-1m-1pct" "$ours_t" "$gnu_t" \
    "$(printf '%.2f' "$(echo "$ours_t / ($gnu_t + 0.0001)" | bc -l)")" "$ours_m" "$gnu_m" \
    "$(printf '%.2f' "$(echo "$ours_m / ($gnu_m + 0.0001)" | bc -l)")"
echo "$check ($(wc -l < "$OUT/compare-unified.out") lines of diff; diff -u wrote $(wc -l < "$OUT/diff-u.out"))"
