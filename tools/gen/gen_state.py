#!/usr/bin/env python3
"""Generate the G_PLAKOR struct and its field-descriptor table from lib/core/state_fields.tbl.

Usage: gen_state.py FIELDS.tbl OUTDIR
Writes OUTDIR/plakor_state.h (the struct, for both precisions through plk_real),
OUTDIR/state_fields.inc (one descriptor per field, used by tests to diff two records),
OUTDIR/reset_defaults.inc (the plain defaults of every plot and the fields of each reset keyword,
included by lib/cycle/reset.cpp), OUTDIR/first_defaults.inc (the values of a new record, included
by lib/core/gate.cpp) and OUTDIR/subrecord_release.inc (the release of the sub-records, included
by lib/core/subrecord_release.cpp). A file whose text is unchanged is not rewritten.

A row may end in optional columns after its meaning, each begun by "|":
  | DEFAULT | KEY KEY=VALUE ... | new VALUE | freed by FUNCTION
DEFAULT is the value a plot starts from ("-" for none): a C++ expression in which field names
stand for the record's fields and u(n) for a length of n plot units; one value for every element
of an array, or {a, b, ...} with one value per element; a text field takes "" (emptied) or a
quoted text. The keywords are those of reset that put the field back: to its default, or to
VALUE (written without blanks) where the keyword's value differs from the default.
"new VALUE" is the value a new record starts with (written like a default; the record is
zero-filled before, and its front end ifront is set). "freed by FUNCTION" on a pointer field names
its owner's function void FUNCTION(G_PLAKOR*), which frees what hangs from it when the record is
released; a function named on several rows is called once. The two named columns stand last.

A field named ROUTINE.VALUE is a value that one routine (or one writer or cache) keeps between
its calls: the fields of one ROUTINE stand together in the table and become one member struct
of the record, of the type G_PLAKOR_ROUTINE (so the code writes g->drwpsc.nray).
"""
import os
import re
import sys

CTYPE = {
    "i8": "signed char",
    "u8": "unsigned char",
    "i16": "short",
    "i32": "int",
    "real": "plk_real",
    "ptr": "void*",
    "file": "FILE*",
    "cstr": "char*",
    "i16*": "short*",
    "i32*": "int*",
    "real*": "plk_real*",
}
KIND = {"i8": "I8", "u8": "U8", "i16": "I16", "i32": "I32", "real": "REAL",
        "ptr": "PTR", "file": "PTR", "cstr": "PTR",
        "i16*": "PTR", "i32*": "PTR", "real*": "PTR"}


resets = []  # (where, name, type, count, default, keywords) of the rows that have them
new_record = []  # (where, name, type, count, value) of the rows with a value of a new record
releases = {}  # release function -> the pointer fields it frees, in the table's order


def parse(path):
    fields = []
    seen = set()
    for no, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            if line.startswith("# ---"):
                fields.append(("group", line[5:].strip()))
            continue
        columns = [c.strip() for c in line.split("|")]
        first = [c[4:].strip() for c in columns[1:] if c.startswith("new ")]
        freed = [c[9:].strip() for c in columns[1:] if c.startswith("freed by ")]
        plain = [c for c in columns[1:] if not c.startswith(("new ", "freed by "))]
        if columns[1:len(plain) + 1] != plain:
            sys.exit(f"{path}:{no}: the columns new and freed by stand after the default and the keywords")
        if len(plain) > 2 or len(first) > 1 or len(freed) > 1:
            sys.exit(f"{path}:{no}: after the meaning at most a default, reset keywords, one new and one freed by")
        parts = columns[0].split(None, 3)
        if len(parts) < 3:
            sys.exit(f"{path}:{no}: expected name type count")
        name, typ, count = parts[0], parts[1], int(parts[2])
        meaning = parts[3].strip() if len(parts) > 3 else ""
        default = plain[0] if plain else "-"
        keys = plain[1].split() if len(plain) > 1 else []
        if name in seen:
            sys.exit(f"{path}:{no}: field {name} declared twice")
        seen.add(name)
        if not re.fullmatch(r"[a-z][a-z0-9]*(\.[a-z][a-z0-9]*)?", name):
            sys.exit(f"{path}:{no}: bad field name {name}")
        if not (typ in CTYPE or re.fullmatch(r"text\d+", typ)):
            sys.exit(f"{path}:{no}: unknown type {typ}")
        fields.append(("field", name, typ, count, meaning))
        if default != "-" or keys:
            resets.append((f"{path}:{no}", name, typ, count, default or "-", keys))
        if first:
            new_record.append((f"{path}:{no}", name, typ, count, first[0]))
        if freed:
            if KIND.get(typ) != "PTR":
                sys.exit(f"{path}:{no}: only a pointer field is freed by its owner")
            if not re.fullmatch(r"[a-z_][a-z0-9_]*", freed[0]):
                sys.exit(f"{path}:{no}: bad release function {freed[0]}")
            releases.setdefault(freed[0], []).append(name)
    return fields


def declaration(name, typ, count, indent):
    """The C declaration of one field, and its descriptor kind and element count."""
    m = re.fullmatch(r"text(\d+)", typ)
    if m:
        n = int(m.group(1)) + 1
        dims = f"[{n}]" if count == 1 else f"[{count}][{n}]"
        return f"{indent}char {name}{dims};", "TEXT", count * n
    dims = "" if count == 1 else f"[{count}]"
    return f"{indent}{CTYPE[typ]} {name}{dims};", KIND[typ], count


def comment(decl, meaning):
    return f"{decl:<40} /* {meaning} */" if meaning else decl


def expression(where, expr, names):
    """A default written in the table as C++ on the record g."""
    if not expr or expr == "-":
        sys.exit(f"{where}: no value")
    out = re.sub(r"\bu\(", "u(g, ", expr)
    return re.sub(r"(?<![\w.>])([a-z][a-z0-9]*)\b(?!\s*\()",
                  lambda m: "g->" + m.group(1) if m.group(1) in names else m.group(1), out)


def text_literal(where, value, size, count):
    """The statements that give a text field its value."""
    if not (len(value) >= 2 and value[0] == value[-1] == '"'):
        sys.exit(f'{where}: a text field takes "" or a quoted text')
    body = value[1:-1]
    length = len(body.encode().decode("unicode_escape"))
    if length == 0:
        return [f"std::memset(&g->{{0}}, 0, sizeof g->{{0}});"]
    if count != 1 or length >= size + 1:
        sys.exit(f"{where}: the text does not fit the field")
    put = [f"std::memcpy(g->{{0}}, {value}, {length + 1});"]
    return put if length == size else [f"std::memset(&g->{{0}}, 0, sizeof g->{{0}});"] + put


def assignments(where, name, typ, count, value, names):
    """The statements that store value into the field name (a C++ member path of g)."""
    m = re.fullmatch(r"text(\d+)", typ)
    if m:
        return [s.format(name) for s in text_literal(where, value, int(m.group(1)), count)]
    cast = (lambda e: f"static_cast<plk_real>({e})") if typ == "real" else (lambda e: e)
    if value.startswith("{"):
        items = [x.strip() for x in value.strip("{}").split(",")]
        if len(items) != count:
            sys.exit(f"{where}: {count} values expected for {name}")
        return [f"g->{name}[{i}] = {cast(expression(where, x, names))};" for i, x in enumerate(items)]
    e = cast(expression(where, value, names))
    if count == 1:
        return [f"g->{name} = {e};"]
    return [f"{{ const auto v = {e}; for (auto& e : g->{name}) e = v; }}"]  # the value once


def reset_source(src, names):
    """The plain defaults of every plot and, per reset keyword, the fields it puts back."""
    lines = ["// Generated by tools/gen/gen_state.py from lib/core/state_fields.tbl: do not edit.",
             "// Included by lib/cycle/reset.cpp inside its own namespace, which defines u(g, n).", "",
             "// The plain defaults of every plot, in the table's order.",
             "void put_plain_defaults(G_PLAKOR* g) {"]
    by_key = {}
    for where, name, typ, count, default, keys in resets:
        if default != "-":
            lines += ["  " + a for a in assignments(where, name, typ, count, default, names)]
        for k in keys:
            key, eq, value = k.partition("=")
            if not re.fullmatch(r"[A-Z][A-Z0-9]{2,3}", key):
                sys.exit(f"{where}: bad reset keyword {key}")
            if not eq and default == "-":
                sys.exit(f"{where}: {key} needs a value: the field has no default")
            by_key.setdefault(key, []).extend(
                assignments(where, name, typ, count, value if eq else default, names))
    lines += ["}", ""]
    lines.append("// The fields that each reset keyword puts back.")
    for key in sorted(by_key):
        lines.append(f"void put_{key}(G_PLAKOR* g) {{")
        lines += ["  " + a for a in by_key[key]]
        lines.append("}")
    lines += ["", "constexpr FieldKeyword kFieldKeywords[] = {"]
    lines += [f'    {{"{key}", put_{key}}},' for key in sorted(by_key)]
    lines += ["};", ""]
    return "\n".join(lines)


def first_defaults_source(names):
    """The values a new record starts with, before its first plot."""
    lines = ["// Generated by tools/gen/gen_state.py from lib/core/state_fields.tbl: do not edit.",
             "// Included by lib/core/gate.cpp, which has stored the front end (ifront) before.", "",
             "// The values of a new record (the column new of the field table), in the table's order.",
             "void put_first_defaults(G_PLAKOR* g) {"]
    for where, name, typ, count, value in new_record:
        lines += ["  " + a for a in assignments(where, name, typ, count, value, names)]
    return "\n".join(lines + ["}", ""])


def release_source():
    """The release of the sub-records that hang from a record, each by the function of its owner."""
    lines = ["// Generated by tools/gen/gen_state.py from lib/core/state_fields.tbl: do not edit.",
             "// Included by lib/core/subrecord_release.cpp inside namespace plk. Each owner defines its",
             "// release function (declared here, so that the core includes none of the owners' headers):",
             "// it frees what hangs from its fields and sets them back, and does nothing when they are null.", ""]
    for function, fields in releases.items():
        lines.append(f"void {function}(G_PLAKOR* g);  // {' '.join(fields)}")
    lines += ["", "// Every sub-record (the column freed by of the field table), in the table's order.",
              "void release_subrecords(G_PLAKOR* g) {"]
    lines += [f"  {function}(g);" for function in releases]
    return "\n".join(lines + ["}", ""])


def main():
    src, outdir = sys.argv[1], sys.argv[2]
    fields = parse(src)
    os.makedirs(outdir, exist_ok=True)
    head = ["/* Generated by tools/gen/gen_state.py from lib/core/state_fields.tbl: do not edit. */",
            "#ifndef PLAKOR_STATE_H", "#define PLAKOR_STATE_H", "#include <stdio.h>", "",
            "#ifdef PLK_DOUBLE", "typedef double plk_real;", "#else", "typedef float plk_real;", "#endif", ""]
    body = ["/* One plotting context: every setting, the plot state and the working buffers. */",
            "typedef struct G_PLAKOR {"]
    desc = ["/* Generated by tools/gen/gen_state.py: do not edit. */"]
    groups = {}  # routine -> its member declarations, in table order
    done = set()
    last = None
    for f in fields:
        if f[0] == "group":
            body.append(f"  /* {f[1]} */")
            last = None
            continue
        _, name, typ, count, meaning = f
        owner, _, member = name.rpartition(".")
        if owner:
            if owner in done and owner != last:
                sys.exit(f"{src}: the fields of {owner} must stand together")
            if owner not in done:
                done.add(owner)
                groups[owner] = []
                body.append(f"  G_PLAKOR_{owner} {owner};")
            decl, kind, elems = declaration(member, typ, count, "  ")
            groups[owner].append(comment(decl, meaning))
        else:
            decl, kind, elems = declaration(name, typ, count, "  ")
            body.append(comment(decl, meaning))
        last = owner or None
        desc.append(f'PLK_FIELD({name}, {kind}, {elems})')
    head.append("/* The values that one routine, writer or cache keeps between its calls. */")
    for owner, decls in groups.items():
        head += [f"typedef struct G_PLAKOR_{owner} {{"] + decls + [f"}} G_PLAKOR_{owner};", ""]
    head += body + ["} G_PLAKOR;", "", "#endif", ""]
    names = {f[1] for f in fields if f[0] == "field"}
    files = {
        "plakor_state.h": "\n".join(head),
        "state_fields.inc": "\n".join(desc) + "\n",
        "reset_defaults.inc": reset_source(src, names),
        "first_defaults.inc": first_defaults_source(names),
        "subrecord_release.inc": release_source(),
    }
    for rel, text in files.items():
        path = os.path.join(outdir, rel)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:  # an unchanged file keeps its time, so that its readers do not rebuild
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)


if __name__ == "__main__":
    main()
