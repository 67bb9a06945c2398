# Opening files in the editor: start until the window shows the file and falls
# idle, and the peak memory of that, against vim reading the same file to its
# end; then a 1 GB file (the large-file question answered Yes) against its size.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0

open_row open-1m-lines                 lines-1m.txt "vim -u NONE -es -c 'normal G' -c q \$IN"

# The floor under that row: the editor's start on an empty file (Qt, the
# window, fonts, settings), against vim on the same empty file.
: > "$OUT/empty.txt"
open_row open-empty-file               empty.txt "vim -u NONE -es -c 'normal G' -c q \$IN"

# About 1 GB: the same lines 31 times over. Only with OPEN_1GB=1 (needs ~1 GB of disk).
if [[ "${OPEN_1GB:-0}" == 1 ]]; then
    if [[ ! -s "$OUT/lines-1g.txt" ]]; then
        echo "generating lines-1g.txt ..." >&2
        for ((k = 0; k < 31; k++)); do cat "$OUT/lines-1m.txt"; done > "$OUT/lines-1g.txt"
    fi
    REPEAT=1 open_row open-1g-lines            lines-1g.txt
fi
