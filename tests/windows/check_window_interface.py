#!/usr/bin/env python3
"""Checks that the window layer defines the window interface: every routine declared in
windows/window_layer.hpp before the section that every layer shares (font names, callbacks) is
defined in the layer's objects of the static library (those of its files, LAYER_*.cpp), and
the layer defines no routine of namespace plk that the interface does not declare (helpers that
a layer's files share live in a namespace of their own).

Usage: check_window_interface.py HEADER STATIC_LIBRARY OBJECT[,OBJECT...]
       (the members of the layer's files, e.g. headless_window_layer.cpp.o)
"""
import re
import subprocess
import sys

SHARED_SECTION = "---- Shared by every window layer"


def declared(header_path):
    text = open(header_path, encoding="utf-8").read()
    cut = text.find(SHARED_SECTION)
    if cut < 0:
        sys.exit(f"{header_path}: no section '{SHARED_SECTION}'")
    text = re.sub(r"//[^\n]*", "", text[:cut])
    text = re.sub(r"^\s*#[^\n]*", "", text, flags=re.M)
    text = re.sub(r"\bnamespace\s+\w+\s*\{", "", text)
    text = re.sub(r"\benum\b[^{]*\{[^}]*\};", "", text)
    names = []
    for statement in text.split(";"):
        statement = " ".join(statement.split())
        if statement.startswith(("inline ", "using ", "struct ")) or "(" not in statement:
            continue
        m = re.search(r"([A-Za-z_]\w*)\s*\(", statement)
        if m:
            names.append(m.group(1))
    return names


def defined(library, objects):
    out = subprocess.run(["nm", "-C", "--defined-only", library], check=True, capture_output=True,
                         text=True).stdout
    names, inside, members = set(), False, []
    for line in out.splitlines():
        if line.endswith(":"):
            member = line[:-1]
            inside = member in objects
            if inside:
                members.append(member)
            continue
        parts = line.split(None, 2)
        if inside and len(parts) == 3 and parts[1] == "T":
            m = re.match(r"plk::([A-Za-z_]\w*)\(", parts[2])
            if m:
                names.add(m.group(1))
    return names, members


def main():
    header, library, objects = sys.argv[1], sys.argv[2], sys.argv[3].split(",")
    want = declared(header)
    have, members = defined(library, objects)
    if sorted(members) != sorted(objects):
        sys.exit(f"{library}: members {sorted(set(objects) - set(members))} not found")
    member = " ".join(objects)
    if len(want) < 20 or len(set(want)) != len(want):
        sys.exit(f"{header}: {len(want)} declarations read, or a name declared twice: {sorted(want)}")
    missing = [n for n in want if n not in have]
    extra = sorted(have - set(want))
    for n in missing:
        print(f"not defined by {member}: {n}")
    for n in extra:
        print(f"defined by {member} but not declared in the interface: {n}")
    if missing or extra:
        sys.exit(1)
    print(f"{len(want)} routines of the window interface defined by {member}")


if __name__ == "__main__":
    main()
