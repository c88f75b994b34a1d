#!/usr/bin/env python3
"""Writes the programs of the README into a folder, so that the install test builds what a reader
copies: each code block that follows a line "<!-- file: NAME -->" becomes the file NAME.

Usage: readme_programs.py README.md OUTDIR     (prints the names it wrote)
"""
import os
import re
import sys


def main():
    readme, outdir = sys.argv[1:3]
    with open(readme, encoding="utf-8") as fh:
        text = fh.read()
    found = re.findall(r"<!-- file: (\S+) -->\s*\n```[\w+]*\n(.*?)\n```", text, flags=re.S)
    if not found:
        sys.exit(f"{readme}: no program marked <!-- file: NAME -->")
    os.makedirs(outdir, exist_ok=True)
    for name, body in found:
        with open(os.path.join(outdir, name), "w", encoding="utf-8") as fh:
            fh.write(body + "\n")
        print(name)


if __name__ == "__main__":
    main()
