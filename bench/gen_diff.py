#!/usr/bin/env python3
"""Writes the files of the comparison benchmark in bench/run.sh.

  gen_diff.py OUT edit IN [PERCENT] [SEED]
      OUT is IN with PERCENT % of its lines changed (default 1): a third of the
      changes replace a line, a third insert a new line, a third delete one.
  gen_diff.py OUT unrelated left|right [LINES] [SEED]
      one side of a pair of files of LINES lines (default 20000) that have no
      line in common: the worst case of a line diff.
Fixed seeds, so every run measures the same files.
"""
import random
import sys


def new_line(rng, tag):
    words = ["ka", "lo", "mi", "ne", "tu", "ra", "si", "vo", "pe", "du", "zan", "qui", "ber"]
    return tag + " " + " ".join(rng.choice(words) + str(rng.randrange(1000)) for _ in range(rng.randint(2, 8)))


def edit(src, dst, percent, seed):
    rng = random.Random(seed)
    with open(src, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    changes = max(1, int(len(lines) * percent / 100))
    positions = sorted(rng.sample(range(len(lines)), changes))
    out = []
    last = 0
    for n, pos in enumerate(positions):
        out.extend(lines[last:pos])
        kind = n % 3
        if kind == 0:
            out.append(new_line(rng, "changed"))
        elif kind == 1:
            out.append(new_line(rng, "inserted"))
            out.append(lines[pos])
        # kind 2: the line is deleted
        last = pos + 1
    out.extend(lines[last:])
    with open(dst, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))
        f.write("\n")


def unrelated(dst, side, count, seed):
    rng = random.Random(seed + (0 if side == "left" else 1))
    with open(dst, "w", encoding="utf-8", newline="\n") as f:
        for i in range(count):
            f.write(new_line(rng, "%s %d" % (side, i)) + "\n")


def main():
    if len(sys.argv) >= 4 and sys.argv[2] == "edit":
        edit(sys.argv[3], sys.argv[1], float(sys.argv[4]) if len(sys.argv) > 4 else 1.0,
             int(sys.argv[5]) if len(sys.argv) > 5 else 20261212)
    elif len(sys.argv) >= 4 and sys.argv[2] == "unrelated" and sys.argv[3] in ("left", "right"):
        unrelated(sys.argv[1], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 20000,
                  int(sys.argv[5]) if len(sys.argv) > 5 else 20261212)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
