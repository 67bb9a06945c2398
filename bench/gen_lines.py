#!/usr/bin/env python3
"""Writes a reproducible test file of text lines for bench/run.sh.

Mixed-case words, about a third of the lines repeating an earlier line, a few
blank or whitespace-only lines. Fixed seed, so every run measures the same file.
usage: gen_lines.py OUT [LINES] [SEED]
"""
import random
import sys

out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261212)

syllables = ["ka", "lo", "mi", "ne", "tu", "ra", "si", "vo", "pe", "du", "zan", "qui", "ber", "ost", "ell"]
punct = ["", "", "", ",", ".", ";", "!", "?"]

def word():
    w = "".join(rng.choice(syllables) for _ in range(rng.randint(1, 4)))
    r = rng.random()
    if r < 0.25:
        w = w.capitalize()
    elif r < 0.30:
        w = w.upper()
    return w + rng.choice(punct)

lines = []
for i in range(count):
    r = rng.random()
    if r < 0.02:
        lines.append(rng.choice(["", "", " ", "\t", "  "]))
    elif r < 0.35 and lines:
        lines.append(lines[rng.randrange(len(lines))])
    else:
        lines.append(" ".join(word() for _ in range(rng.randint(1, 8))))

with open(out, "w", encoding="utf-8", newline="\n") as f:
    f.write("\n".join(lines))
    f.write("\n")
