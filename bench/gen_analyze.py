#!/usr/bin/env python3
"""Writes a prose-like text for the analyzer benchmark: Zipf-distributed words
from a 20,000-word vocabulary, capitalised sentence starts, commas and full
stops, lines of about 70 characters. Fixed seed; size in megabytes as argument.

usage: gen_analyze.py OUT_FILE [MEGABYTES]   (default 100)
"""
import random
import sys


def main():
    out = sys.argv[1]
    target = int(float(sys.argv[2]) * 1024 * 1024) if len(sys.argv) > 2 else 100 * 1024 * 1024
    rnd = random.Random(20261212)
    letters = "abcdefghijklmnopqrstuvwxyz"
    vocab = set()
    while len(vocab) < 20000:
        n = rnd.choice((1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 12))
        vocab.add("".join(rnd.choice(letters) for _ in range(n)))
    vocab = sorted(vocab)
    rnd.shuffle(vocab)
    weights = [1.0 / (i + 1) for i in range(len(vocab))]
    cum = []
    s = 0.0
    for w in weights:
        s += w
        cum.append(s)
    written = 0
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        while written < target:
            words = rnd.choices(vocab, cum_weights=cum, k=200000)
            buf = []
            line = []
            linelen = 0
            start = True
            for w in words:
                if start:
                    w = w.capitalize()
                    start = False
                r = rnd.random()
                if r < 0.06:
                    w += "."
                    start = True
                elif r < 0.12:
                    w += ","
                elif r < 0.125:
                    w += "'s"
                line.append(w)
                linelen += len(w) + 1
                if linelen >= 70:
                    buf.append(" ".join(line))
                    line = []
                    linelen = 0
            if line:
                buf.append(" ".join(line))
            chunk = "\n".join(buf) + "\n"
            f.write(chunk)
            written += len(chunk)


if __name__ == "__main__":
    main()
