# Two-text statistics: the word table of two 50 MB prose-like files, against
# GNU tools counting the words of both.
input analyze50m.txt gen_analyze.py 50 || return 0
input analyze51m.txt gen_analyze.py 51 || return 0

row statistics-words-2x50m         analyze50m.txt "statistics \$IN $OUT/analyze51m.txt --table words1"  "cat \$IN $OUT/analyze51m.txt | tr -cs 'A-Za-z0-9' '\\n' | tr A-Z a-z | sort | uniq -c"
row statistics-same-words-2x50m    analyze50m.txt "statistics \$IN $OUT/analyze51m.txt --table same-words"  "cat \$IN $OUT/analyze51m.txt | tr -cs 'A-Za-z0-9' '\\n' | tr A-Z a-z | sort -u"
