# Order commands. 1,000,000 lines, ~1/3 repeated; the same input serves every
# line-command row.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0

row sort-alphabetical              lines-1m.txt 'sort-alphabetical $IN'                         'sort -f $IN'
row reverse-line-sequence          lines-1m.txt 'reverse-line-sequence $IN'                     'tac $IN'
