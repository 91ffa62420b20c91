#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The exporter's manual page lists every option that its --help lists, each
with the values it accepts, and every manual page formats without a warning.
The page is made by help2man; this checks that nothing of --help was lost.

    man_page_test.py PIKORAN-SHEET PIKORAN-SHEET.1 [OTHER.1]...

Options are read from --help as it is now, so an option added there later is
checked without any change here: its name must be a term of the page's
OPTIONS section, and its whole term (name and accepted values) must be too.
"""
import os
import re
import subprocess
import sys

OPTION_NAME = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")


def help_options(program):
    """(names, terms): every option named on a line of --help that starts
    with one, and the term of each option line (text before a two-space gap)."""
    text = subprocess.run([program, "--help"], check=True, stdout=subprocess.PIPE, text=True).stdout
    names, terms = set(), set()
    for line in text.splitlines():
        if not line.lstrip().startswith("-"):
            continue
        names.update(OPTION_NAME.findall(line))
        if len(line) - len(line.lstrip()) <= 4:
            terms.add(re.split(r"\s{2,}", line.strip())[0])
    return names, terms


def plain(roff):
    """roff text as it reads: no font changes, escapes resolved."""
    roff = re.sub(r"\\f[BIRP]", "", roff)
    roff = roff.replace("\\,", "").replace("\\/", "")  # italic corrections
    return roff.replace("\\-", "-").replace("\\&", "").replace("\\e", "\\")


# help2man puts the options of a --help with headings ("Output:") under
# DESCRIPTION, one subsection a heading; a plain --help gives OPTIONS.
OPTION_SECTIONS = ("DESCRIPTION", "OPTIONS")


def page_terms(page):
    """The tagged-paragraph terms of the sections that list options."""
    with open(page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    terms, section = [], None
    for i, line in enumerate(lines):
        if line.startswith(".SH "):
            section = line[4:].strip('"')
        elif section in OPTION_SECTIONS and line in (".TP", ".TQ") and i + 1 < len(lines):
            terms.append(" ".join(plain(lines[i + 1]).split()))
    return terms


def format_warnings(page):
    """What man says on formatting the page, as lintian checks it."""
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="")
    result = subprocess.run(
        ["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return result.stderr.strip() or (result.returncode and "man exited %d" % result.returncode)


def main(program, sheet_page, *other_pages):
    failures = []
    names, help_terms = help_options(program)
    if not names:
        failures.append("--help lists no options")
    terms = page_terms(sheet_page)
    listed = {name for term in terms for name in OPTION_NAME.findall(term)}
    for name in sorted(names - listed):
        failures.append("%s: option %s of --help is not listed" % (sheet_page, name))
    for term in sorted(help_terms - set(terms)):
        failures.append("%s: no option term reads '%s' as --help does" % (sheet_page, term))
    for page in (sheet_page,) + other_pages:
        warnings = format_warnings(page)
        if warnings:
            failures.append("%s: %s" % (page, warnings))
    for failure in failures:
        print("FAIL:", failure)
    print("%d options of --help checked in %s" % (len(names), sheet_page))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
