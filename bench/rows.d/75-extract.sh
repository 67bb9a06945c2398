# Extract commands on the 100 MB analyzer text (it holds no URL, so url-list,
# which refuses such a text, is timed in bench_extract only).
input analyze100m.txt gen_analyze.py 100 || return 0

row word-list                      analyze100m.txt 'word-list $IN'   "tr -cs 'A-Za-z0-9' '\\n' < \$IN | tr A-Z a-z | sort -fu"
