# Case commands, on the input of rows.d/10-order.sh.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0

row uppercase                      lines-1m.txt 'uppercase $IN'                                 "tr '[:lower:]' '[:upper:]' < \$IN"
