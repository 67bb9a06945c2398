# Codec commands, on the input of rows.d/10-order.sh.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0

row base64-encode                  lines-1m.txt 'base64-encode $IN'                             'base64 -w 76 $IN'
