#!/usr/bin/env python3
"""Writes the translators' template: every English text Scrivora can show, one
"{text}" entry per line, sorted. With --check it lists the template's entries
that a language file lacks instead (exit status 1 when any is missing).

The texts come from two places:
  * the sources: string literals written directly inside Translate(...),
    interfaceText(...), CommandResult::say(...) and CommandResult::refused(...),
    or a named constant given there whose definition is a string literal;
  * the menu and tool-bar tables, which the editor prints itself with
    `scrivora --interface-texts` (or a file holding that output).

Examples:
  scripts/language-template.py > template.lang.txt
  scripts/language-template.py --check data/share/Languages/German.lang.txt
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CALLS = ("Translate", "interfaceText", "interfaceString", "say", "refused")
WRAPPERS = ("QStringLiteral", "QLatin1String", "QLatin1StringView", "QString::fromUtf8", "QString::fromLatin1",
            "u8", "u")

LITERAL = re.compile(r'(?:u8|u|L)?"((?:[^"\\\n]|\\.)*)"')
SPACE = re.compile(r'(?:\s|//[^\n]*\n|/\*.*?\*/)*', re.S)
CALL = re.compile(r'\b(' + '|'.join(CALLS) + r')\s*\(')
CONSTANT = re.compile(r'\b(k[A-Za-z0-9_]+)\s*(?:\[\s*\])?\s*=\s*((?:(?:u8|u)?"(?:[^"\\\n]|\\.)*"\s*)+)')
IDENT = re.compile(r'(k[A-Za-z0-9_]+)\b')


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1]
        i += 2
        if n in "01234567":
            j = i
            while j < len(body) and j < i + 2 and body[j] in "01234567":
                j += 1
            out.append(chr(int(n + body[i:j], 8)))
            i = j
        elif n == "x":
            j = i
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            out.append(chr(int(body[i:j], 16)))
            i = j
        else:
            out.append({"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "a": "\a"}.get(n, n))
    return "".join(out)


def literals_at(text, pos):
    """The concatenated string literals starting at pos (after optional
    wrappers), or None when something else stands there."""
    pos = SPACE.match(text, pos).end()
    for w in WRAPPERS:
        if text.startswith(w + "(", pos):
            pos = SPACE.match(text, pos + len(w) + 1).end()
            break
    parts = []
    while True:
        m = LITERAL.match(text, pos)
        if not m:
            break
        parts.append(unescape(m.group(1)))
        pos = SPACE.match(text, m.end()).end()
    if not parts:
        return None, pos
    return "".join(parts), pos


def source_files():
    for base, _, files in os.walk(os.path.join(ROOT, "src")):
        for f in sorted(files):
            if f.endswith((".cpp", ".h")):
                yield os.path.join(base, f)


def source_texts():
    sources = {}
    for path in source_files():
        with open(path, encoding="utf-8") as f:
            sources[path] = f.read()
    constants = {}
    for text in sources.values():
        for m in CONSTANT.finditer(text):
            value, _ = literals_at(m.group(2), 0)
            if value is not None:
                constants.setdefault(m.group(1), value)
    found = set()
    for text in sources.values():
        for m in CALL.finditer(text):
            value, _ = literals_at(text, m.end())
            if value is None:
                ident = IDENT.match(text, SPACE.match(text, m.end()).end())
                if ident and ident.group(1) in constants:
                    value = constants[ident.group(1)]
            if value:
                found.add(value)
    return found


def table_texts(binary, table_file):
    if table_file:
        with open(table_file, encoding="utf-8") as f:
            return set(f.read().splitlines())
    out = subprocess.run([binary, "--interface-texts"], check=True, capture_output=True).stdout
    return set(out.decode("utf-8").splitlines())


def template(binary, table_file):
    texts = source_texts() | table_texts(binary, table_file)
    # An entry is one line: texts with line breaks are always built from pieces.
    return sorted(t for t in texts if t and "\n" not in t and "\r" not in t)


def keys_of(language_file):
    keys = set()
    with open(language_file, encoding="utf-8-sig") as f:
        for line in f.read().splitlines():
            if line.startswith("{") and "}" in line:
                # The first "}" after which a translation follows ends the key;
                # keys themselves may hold "}".
                for i, c in enumerate(line):
                    if c == "}":
                        keys.add(line[1:i])
    return keys


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "scrivora"),
                    help="the built editor, asked for its menu and tool-bar texts (default: build/scrivora)")
    ap.add_argument("--table-texts", help="a file holding `scrivora --interface-texts` output, instead of --binary")
    ap.add_argument("--check", nargs="+", metavar="LANGFILE",
                    help="list the template entries each language file lacks; exit 1 when any is missing")
    ap.add_argument("-o", "--output", help="write the template here instead of standard output")
    args = ap.parse_args()

    entries = template(args.binary, args.table_texts)
    if args.check:
        missing_any = False
        for lang in args.check:
            have = keys_of(lang)
            missing = [t for t in entries if t not in have]
            for t in missing:
                print("%s: missing {%s}" % (os.path.basename(lang), t))
            missing_any = missing_any or bool(missing)
        return 1 if missing_any else 0
    lines = "".join("{%s}\n" % t for t in entries)
    if args.output:
        with open(args.output, "w", encoding="utf-8", newline="\n") as f:
            f.write(lines)
    else:
        sys.stdout.write(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main())
