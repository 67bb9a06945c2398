# Line comparison: compare (default algorithm, then the difference algorithm)
# against GNU diff. 1,000,000 lines with 1% of them changed, and the worst case,
# two 20,000-line files with no line in common. scrivora-cli writes every row of
# the grid, GNU diff only the changes.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0
input lines-1m-edited.txt gen_diff.py edit "$OUT/lines-1m.txt" 1 || return 0
input unrelated20k-left.txt gen_diff.py unrelated left 20000 || return 0
input unrelated20k-right.txt gen_diff.py unrelated right 20000 || return 0

# GNU diff exits 1 when the files differ; that is success here.
gnudiff() { diff "$@"; [ $? -le 1 ]; }
export -f gnudiff

row compare-1m-1pct                lines-1m.txt "compare \$IN $OUT/lines-1m-edited.txt"                   "gnudiff \$IN $OUT/lines-1m-edited.txt"
row compare-1m-1pct-nd             lines-1m.txt "compare --algorithm nd \$IN $OUT/lines-1m-edited.txt"    "gnudiff \$IN $OUT/lines-1m-edited.txt"
row compare-unrelated-20k          unrelated20k-left.txt "compare \$IN $OUT/unrelated20k-right.txt"     "gnudiff \$IN $OUT/unrelated20k-right.txt"
row compare-unrelated-20k-nd       unrelated20k-left.txt "compare --algorithm nd \$IN $OUT/unrelated20k-right.txt" "gnudiff \$IN $OUT/unrelated20k-right.txt"
