# Split commands: trimming and combining, on the input of rows.d/10-order.sh.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0

row trim-both                      lines-1m.txt 'trim-both $IN'                                 "sed 's/^[[:space:]]*//;s/[[:space:]]*\$//' \$IN"
row combine-lines                  lines-1m.txt "combine-lines --between , \$IN"                'paste -sd, $IN'
