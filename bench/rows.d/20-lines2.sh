# Line commands II: case, codecs, trimming, combining. Same 1,000,000-line file as rows.d/10-lines1.sh.
input lines1m.txt gen_lines.py 1000000 20261212 || return 0

row uppercase                      lines1m.txt 'uppercase $IN'                                  "tr '[:lower:]' '[:upper:]' < \$IN"
row base64-encode                  lines1m.txt 'base64-encode $IN'                              'base64 -w 76 $IN'
row trim-both                      lines1m.txt 'trim-both $IN'                                  "sed 's/^[[:space:]]*//;s/[[:space:]]*\$//' \$IN"
row combine-lines                  lines1m.txt "combine-lines --between , \$IN"                 'paste -sd, $IN'
