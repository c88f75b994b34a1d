#!/usr/bin/env python3
"""Write the seed files of the programs' text fuzz targets (standard library only).

Usage: make_program_text_seeds.py CORPUSDIR

plkaps_init_file: init files of plkaps as its dialog saves them, with refused lines.
plkaps_page_layout: texts to lay out; the first four bytes choose the layout (see the target).
keb_lines: an index, a description file and the manual's contents, joined by NUL bytes.
"""
import os
import sys

INIT_SAVED = ("! This is the init file of the program plkaps. It can\n"
              "! be used to change the default values in plkaps.\n"
              "! Use one line for an option and '!' for comments.\n!\n"
              "! Input file\nletters.txt\n! Printer port\n-Plp1\n! Font\n-FNPalatino-Bold\n"
              "! Character coding\n-i3\n! Page format\n-F4\n! No page border\n-nB\n"
              "! First page number\n-s2\n! Number of pages\n-n4\n! Max. number of pages\n-mp100\n"
              "! Linespace\n-sp1.82\n! Charactersize\n-h0.2\n! Max. characters per line\n-mc80\n"
              "! Left margin\n-lm2.5\n! Top margin\n-tm1.00\n! Page width\n-w18.2\n! Page length\n-l27.5\n"
              "! Shift character\n-e1#\n-e7^")
INIT_REFUSED = "a\nb\nc\n-F0\n-F 1e30\n-F3\n-i7\n-e9x\n-e1\n-q\n -! not a comment\n-FN\n"

TEXT = "".join("Line %d of the text\tafter a tab\n" % i for i in range(1, 90))
TEXT_WIDE = "x" * 2500 + "\nshort\n" + "ab\bc\t\td\n" + "\xe4\xf6\xfc ~a ^e\n"

INDEX = "LET     1 1\nIF      1 1\n\nPRINT   1 1,5\nSIN     2 6,10\nLONGROUTINENAME 3 6\nBAD     0 4\n"
DESCRIPTION = ("KEB statements\n==============\n\nName: LET\nLET assigns a value.\n"
               "The call is:  LET var = expr\n         or:  var = expr\n  var  a name.\nAfter.\n"
               "Note:  a note.\nName: IF\nIF runs a block.\nName: SIN\nThe call is:  SIN(x)\n")
CONTENTS = ("KEB Manual\n==========\n\n1       Introduction\n1.1     Starting KEB\n1.2.3.4 Too deep\n"
            "A.1     Chapter ten\nb.2     Chapter eleven\n12      Beyond\nx.1     Bad label\n"
            "99999999999.1 Overflow\n")


def main():
    root = sys.argv[1]
    seeds = {
        "plkaps_init_file": {"saved": INIT_SAVED, "refused": INIT_REFUSED, "crlf": INIT_SAVED.replace("\n", "\r\n")},
        # Layout bytes: form and coding, characters per line, lines per page, page range.
        "plkaps_page_layout": {"one_page": "\x30\x00\x00\x00" + TEXT, "four_pages": "\x32\x00\x05\x21" + TEXT,
                               "two_double": "\x71\xa8\x00\x10" + TEXT_WIDE, "shifts": "\x0c\x00\x00\x00" + TEXT_WIDE},
        "keb_lines": {"viewers": INDEX + "\0" + DESCRIPTION + "\0" + CONTENTS,
                      "no_contents": INDEX + "\0" + DESCRIPTION},
    }
    for target, files in seeds.items():
        out = os.path.join(root, target)
        os.makedirs(out, exist_ok=True)
        for name, text in files.items():
            with open(os.path.join(out, name), "wb") as f:
                f.write(text.encode("latin-1"))


if __name__ == "__main__":
    main()
