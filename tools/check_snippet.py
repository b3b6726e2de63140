#!/usr/bin/env python3
"""Checks that a document's code block is taken from a source file.

    check_snippet.py DOCUMENT LANGUAGE SOURCE

Every fenced block of LANGUAGE in DOCUMENT must be an excerpt of SOURCE: its lines, without their
indentation, appear in SOURCE in the same order (lines left out between them are allowed). A block
that no longer matches names its first line that the source lacks.
"""
import re
import sys


def blocks(text, language):
    return re.findall(r"^```" + re.escape(language) + r"\n(.*?)^```", text, re.S | re.M)


def first_missing(block, source_lines):
    position = 0
    for line in (l.strip() for l in block.splitlines()):
        if not line:
            continue
        try:
            position = source_lines.index(line, position) + 1
        except ValueError:
            return line
    return None


def main(document, language, source):
    with open(document, encoding="utf-8") as f:
        found = blocks(f.read(), language)
    with open(source, encoding="utf-8") as f:
        source_lines = [l.strip() for l in f]
    if not found:
        print(f"{document}: no {language} block")
        return 1
    failed = 0
    for block in found:
        missing = first_missing(block, source_lines)
        if missing is not None:
            print(f"{document}: a {language} block is not taken from {source}: '{missing}'")
            failed = 1
    return failed


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
