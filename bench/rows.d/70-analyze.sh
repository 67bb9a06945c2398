# Text analyzer: frequency tables of a generated 100 MB prose-like text.
input analyze100m.txt gen_analyze.py 100 || return 0

row analyze-words                  analyze100m.txt 'analyze --table words $IN'     "tr -cs 'A-Za-z0-9' '\\n' < \$IN | tr A-Z a-z | sort | uniq -c"
row analyze-lines                  analyze100m.txt 'analyze --table lines $IN'     'sort -f $IN | uniq -ic'
row analyze-phrases4               analyze100m.txt 'analyze --table phrases4 $IN'  "tr -cs 'A-Za-z0-9' '\\n' < \$IN | tr A-Z a-z | sort | uniq -c"
