# Line commands I: ordering, deleting, filtering. 1,000,000 lines, ~1/3 repeated.
input lines1m.txt gen_lines.py 1000000 20261212 || return 0

row sort-alphabetical              lines1m.txt 'sort-alphabetical $IN'                          'sort -f $IN'
row delete-duplicate-lines         lines1m.txt 'delete-duplicate-lines $IN'                     "awk '!seen[\$0]++' \$IN"
row reverse-line-sequence          lines1m.txt 'reverse-line-sequence $IN'                      'tac $IN'
row delete-empty-lines             lines1m.txt 'delete-empty-lines $IN'                         "grep -v '^[[:space:]]*\$' \$IN"
row filter-using-text              lines1m.txt 'filter-using-text --unwanted kalo --case-sensitive $IN' 'grep -v -F kalo $IN'
