# Regular expressions, on the input of rows.d/10-order.sh: patterns that PCRE
# and POSIX extended syntax read the same way.
input lines-1m.txt gen_lines.py 1000000 20261212 || return 0

row regex-replace-groups           lines-1m.txt "regex-replace '([Kk]a)(lo)' '\$2\$1' \$IN"    "sed -E 's/([Kk]a)(lo)/\\2\\1/g' \$IN"
row regex-replace-alternation      lines-1m.txt "regex-replace '(mi|ne)+' '-' \$IN"          "sed -E 's/(mi|ne)+/-/g' \$IN"
row regex-list                     lines-1m.txt "regex-list '[A-Z][a-z]+' \$IN"              "grep -oE '[A-Z][a-z]+' \$IN"
