#!/usr/bin/env bash
# Times whole processes, scrivora-cli against the GNU tool doing the same job,
# on generated files (fixed seeds), and prints a table with the ratio per row
# (scrivora time / GNU time; at most 1 is the goal).
#
#   BUILD_DIR=/path/to/build bench/run.sh [ROW-FILTER]
#
# Rows live in bench/rows.d/*.sh, sourced in name order; each file adds rows by
# calling `row NAME INPUT "SCRIVORA ARGS" "GNU COMMAND"` (see rows.d/10-order.sh).
# Input files are made by `input NAME GENERATOR ARGS...` once and cached in bench/out/.
# Rows matching MEM_PATTERN (default compare-*) also get a table of peak
# resident memory (GNU time, package time), one run each.
set -u
cd "$(dirname "$0")"
BENCH_DIR=$(pwd)
OUT="$BENCH_DIR/out"
BUILD_DIR=${BUILD_DIR:-$BENCH_DIR/../build}
CLI="$BUILD_DIR/scrivora-cli"
REPEAT=${REPEAT:-3}
FILTER=${1:-}
mkdir -p "$OUT"

if [[ ! -x "$CLI" ]]; then
    echo "scrivora-cli not found in $BUILD_DIR (set BUILD_DIR)" >&2
    exit 2
fi

# The GNU tools compare under en_US.UTF-8; build that locale privately when the
# system lacks it (needs the `locales` package's sources, no root).
BENCH_LOCALE=en_US.UTF-8
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
    if [[ ! -d "$OUT/locale/en_US.UTF-8" ]]; then
        mkdir -p "$OUT/locale"
        localedef -i en_US -f UTF-8 "$OUT/locale/en_US.UTF-8" 2>/dev/null \
            || echo "warning: could not build en_US.UTF-8 (install the locales package)" >&2
    fi
    export LOCPATH="$OUT/locale"
fi

# input NAME GENERATOR [ARGS...]: bench/out/NAME, generated once.
input() {
    local name=$1; shift
    if [[ ! -s "$OUT/$name" ]]; then
        echo "generating $name ..." >&2
        python3 "$BENCH_DIR/$1" "$OUT/$name" "${@:2}" || { echo "cannot generate $name" >&2; return 1; }
    fi
}

# Best wall time of REPEAT runs of a shell command, in seconds.
best_time() {
    local cmd=$1 best="" t0 t1 t
    for ((i = 0; i < REPEAT; i++)); do
        t0=$(date +%s.%N)
        bash -c "$cmd" || { echo "FAILED: $cmd" >&2; echo "nan"; return; }
        t1=$(date +%s.%N)
        t=$(echo "$t1 - $t0" | bc -l)
        if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
    done
    printf '%.3f' "$best"
}

# Peak resident memory in KB of one run of a shell command (GNU time's %M:
# the largest process of the run).
peak_kb() {
    local cmd=$1
    /usr/bin/time -f '%M' -o "$OUT/peak.kb" bash -c "$cmd" 2>/dev/null || { echo "nan"; return; }
    tail -1 "$OUT/peak.kb"
}

ROWS=()
MEMROWS=()
# Rows whose peak memory is printed too (a pattern on the row name).
MEM_PATTERN=${MEM_PATTERN:-compare-*}
# row NAME INPUT "SCRIVORA-CLI ARGS" "GNU COMMAND": $IN in either command is the input file.
row() {
    local name=$1 in=$2 ours=$3 gnu=$4
    [[ -n "$FILTER" && "$name" != *$FILTER* ]] && return 0
    local IN="$OUT/$in"
    local ours_cmd="LC_ALL=$BENCH_LOCALE '$CLI' ${ours//\$IN/$IN} > '$OUT/$name.scrivora.out' 2>/dev/null"
    local gnu_cmd="LC_ALL=$BENCH_LOCALE ${gnu//\$IN/$IN} > '$OUT/$name.gnu.out'"
    local a b
    a=$(best_time "$ours_cmd")
    b=$(best_time "$gnu_cmd")
    local ratio="nan"
    if [[ "$a" != nan && "$b" != nan ]] && (( $(echo "$b > 0" | bc -l) )); then
        ratio=$(printf '%.2f' "$(echo "$a / $b" | bc -l)")
    fi
    ROWS+=("$(printf '%-36s %-14s %10s %10s %7s' "$name" "${gnu%% *}" "$a" "$b" "$ratio")")
    # shellcheck disable=SC2053
    if [[ -x /usr/bin/time && "$name" == $MEM_PATTERN ]]; then
        local ma mb mratio="nan"
        ma=$(peak_kb "$ours_cmd")
        mb=$(peak_kb "$gnu_cmd")
        if [[ "$ma" != nan && "$mb" != nan ]] && (( mb > 0 )); then
            mratio=$(printf '%.2f' "$(echo "$ma / $mb" | bc -l)")
        fi
        MEMROWS+=("$(printf '%-36s %-14s %10s %10s %7s' "$name" "${gnu%% *}" "$((ma / 1024))" "$((mb / 1024))" "$mratio")")
    fi
}

# Best wall time (s) and lowest peak resident memory (MB) of REPEAT runs: "S MB".
best_time_rss() {
    local cmd=$1 best="" peak="" t0 t1 t m
    for ((i = 0; i < REPEAT; i++)); do
        t0=$(date +%s.%N)
        /usr/bin/time -f '%M' -o "$OUT/.rss" bash -c "exec $cmd" >/dev/null 2>&1 \
            || { echo "FAILED: $cmd" >&2; echo "nan nan"; return; }
        t1=$(date +%s.%N)
        t=$(echo "$t1 - $t0" | bc -l)
        m=$(( $(tail -n 1 "$OUT/.rss") / 1024 ))
        if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
        if [[ -z "$peak" ]] || (( m < peak )); then peak=$m; fi
    done
    printf '%.3f %s' "$best" "$peak"
}

ratio_of() {
    if [[ "$1" != nan && "$2" != nan ]] && (( $(echo "$2 > 0" | bc -l) )); then
        printf '%.2f' "$(echo "$1 / $2" | bc -l)"
    else
        echo nan
    fi
}

# The editor itself, started on a file until it has shown it and falls idle
# (SCRIVORA_QUIT_WHEN_IDLE, offscreen, a fresh data folder, every question
# answered Yes). open_row NAME INPUT "OTHER COMMAND" adds a time row and a
# peak-memory row against the other command; with no other command the
# memory row compares the peak with the size of the file.
EDITOR="$BUILD_DIR/scrivora"
open_row() {
    local name=$1 in=$2 other=${3:-}
    [[ -n "$FILTER" && "$name" != *$FILTER* ]] && return 0
    [[ -x "$EDITOR" ]] || { echo "scrivora not found in $BUILD_DIR" >&2; return 0; }
    local IN="$OUT/$in" data="$OUT/open-data"
    local ours_cmd="env SCRIVORA_DATA_DIR='$data' SCRIVORA_QUIT_WHEN_IDLE=1 QT_QPA_PLATFORM=offscreen '$EDITOR' --new-window '$IN'"
    rm -rf "$data" && mkdir -p "$data"
    local a am b bm tool="file size"
    read -r a am <<<"$(best_time_rss "$ours_cmd")"
    if [[ -n "$other" ]]; then
        read -r b bm <<<"$(best_time_rss "${other//\$IN/$IN}")"
        tool=${other%% *}
    else
        b=nan
        bm=$(( $(stat -c %s "$IN") / 1048576 ))
    fi
    ROWS+=("$(printf '%-36s %-14s %10s %10s %7s' "$name" "$tool" "$a" "$b" "$(ratio_of "$a" "$b")")")
    ROWS+=("$(printf '%-36s %-14s %10s %10s %7s' "$name-peak-memory" "$tool" "${am}MB" "${bm}MB" "$(ratio_of "$am" "$bm")")")
}

for f in "$BENCH_DIR"/rows.d/*.sh; do
    [[ -e "$f" ]] || continue
    # shellcheck source=/dev/null
    source "$f"
done

printf '%-36s %-14s %10s %10s %7s\n' "row" "GNU tool" "scrivora s" "GNU s" "ratio"
printf '%s\n' "${ROWS[@]}"
if (( ${#MEMROWS[@]} )); then
    printf '\n%-36s %-14s %10s %10s %7s\n' "peak resident memory" "GNU tool" "scrivora MB" "GNU MB" "ratio"
    printf '%s\n' "${MEMROWS[@]}"
fi
