# Delete commands, on the input of rows.d/10-order.sh.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0

row delete-duplicate-lines         lines-1m.txt 'delete-duplicate-lines $IN'                    "awk '!seen[\$0]++' \$IN"
row delete-empty-lines             lines-1m.txt 'delete-empty-lines $IN'                        "grep -v '^[[:space:]]*\$' \$IN"
