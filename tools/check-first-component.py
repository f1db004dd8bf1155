#!/usr/bin/env python3
"""Checks that the code the README's "Writing your first component" quotes is the code of
examples/ and tests/examples/, which the build compiles and ctest runs: every C++ and JSON block of
that section must stand, line for line (spacing aside), in one of those files. Exit 1, naming
the block, when one no longer does. Usage: tools/check-first-component.py (ctest runs it)."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SECTION = "## Writing your first component"


def quoted_blocks(readme):
    """The C++ and JSON blocks of the section, each a list of lines with their spacing evened out."""
    text = readme.read_text()
    if SECTION not in text:
        sys.exit(f"check-first-component: {readme} has no section '{SECTION}'")
    section = text.split(SECTION, 1)[1].split("\n## ", 1)[0]
    return [[even(line) for line in body.strip("\n").split("\n")]
            for body in re.findall(r"```(?:cpp|json)\n(.*?)```", section, re.S)]


def even(line):
    """A line as the comparison sees it: the formatter's alignment of trailing comments aside."""
    return " ".join(line.split())


def stands_in(block, lines):
    return any(lines[i:i + len(block)] == block for i in range(len(lines) - len(block) + 1))


def main():
    sources = [p for folder in ("examples", "tests/examples") for p in sorted((ROOT / folder).rglob("*"))
               if p.suffix in (".h", ".cpp", ".json")]
    files = {p: [even(line) for line in p.read_text().split("\n")] for p in sources}
    blocks = quoted_blocks(ROOT / "README.md")
    stale = [b for b in blocks if not any(stands_in(b, lines) for lines in files.values())]
    for b in stale:
        print(f"check-first-component: the README quotes code that no file of examples/ holds: {b[0]!r}",
              file=sys.stderr)
    if not blocks:
        print("check-first-component: the section quotes no code", file=sys.stderr)
    return 1 if stale or not blocks else 0


if __name__ == "__main__":
    sys.exit(main())
