# Filter commands, on the input of rows.d/10-order.sh.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0

row filter-using-text              lines-1m.txt 'filter-using-text --unwanted kalo --case-sensitive $IN' 'grep -v -F kalo $IN'
