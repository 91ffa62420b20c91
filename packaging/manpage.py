#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a manual page from its template.

    manpage.py --template pikoran.1.in --version V --output pikoran.1
    manpage.py --template pikoran-sheet.1.in --version V --output pikoran-sheet.1 \\
               --help-of path/to/pikoran-sheet

A template is roff with @NAME@ markers. @VERSION@ is always filled in. With
--help-of, the program's --help text fills @SYNOPSIS@, @DESCRIPTION@,
@OPTIONS@ and @EXIT_STATUS@, so the manual page says what --help says.

The --help text it reads:

    Usage: PROG [OPTION]... -o FILE          synopsis ("  or: PROG ..." may follow)
    One or more lines of description.        (up to the first blank line)

    Heading:                                 a group of options
      -o, --output FILE   what it does       an option: indented at most 4
                          more text          a continuation: indented further
      --interval any|0|5                     a term alone: text on the next lines

    Examples:                                a heading over lines that are not
      pikoran-sheet ...                      options: kept line by line

    Closing prose. Exit status: 0 success, 1 what, 2 what.

Terms end at the first run of two spaces. "Exit status:" is either a
sentence of "N meaning" items separated by commas, or a heading over lines
"  N  meaning". A text that does not fit fails here, loudly, so the page is
never quietly incomplete.
"""
import argparse
import re
import subprocess
import sys

OPTION_INDENT = 4  # an option line starts with "-" at most this far in
TERM_GAP = re.compile(r"\s{2,}")
OPTION_NAME = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")


class HelpFormatError(Exception):
    pass


def roff_text(text):
    """Escapes plain text for roff: backslashes, hyphens, leading control characters."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def roff_lines(text):
    return "\n".join(roff_text(line) for line in text.split("\n"))


def roff_term(term):
    """An option term: names bold, a value's placeholder italic, literal values bold."""
    words = []
    for word in term.split(" "):
        # "[OPTION]...": the brackets and the dots stay roman.
        before, word, after = re.fullmatch(r"(\[?)(.*?)((?:,?\]?\.\.\.|\]|,)?)", word).groups()
        if OPTION_NAME.fullmatch(word):
            word = "\\fB" + roff_text(word) + "\\fR"
        elif "|" in word:
            word = "|".join("\\fB" + roff_text(w) + "\\fR" for w in word.split("|"))
        elif re.search(r"[A-Z]", word):
            word = "\\fI" + roff_text(word) + "\\fR"
        elif word:
            word = "\\fB" + roff_text(word) + "\\fR"
        words.append(before + word + after)
    return " ".join(words)


def indent_of(line):
    return len(line) - len(line.lstrip(" "))


def is_option_line(line):
    return line.lstrip(" ").startswith("-") and indent_of(line) <= OPTION_INDENT


def blocks_of(lines):
    """Splits lines into blocks separated by blank lines."""
    block = []
    for line in lines:
        if line.strip():
            block.append(line.rstrip())
        elif block:
            yield block
            block = []
    if block:
        yield block


def parse_exit_status(prose):
    """Takes the "Exit status: ..." sentence out of prose; returns (rest, items)."""
    match = re.search(r"Exit status:\s*(.*?)\.(?:\s|$)", prose, re.S)
    if not match:
        return prose, []
    items = re.split(r",\s+(?=\d+\s)", " ".join(match.group(1).split()))
    parsed = []
    for item in items:
        code, _, meaning = item.partition(" ")
        if not code.isdigit() or not meaning:
            raise HelpFormatError("exit status item not 'N meaning': " + item)
        parsed.append((code, meaning))
    rest = (prose[: match.start()] + prose[match.end():]).strip()
    return " ".join(rest.split()), parsed


def parse_help(text):
    lines = text.split("\n")
    if not lines or not lines[0].startswith("Usage: "):
        raise HelpFormatError("--help does not start with 'Usage: '")
    usage = [lines[0][len("Usage: "):]]
    i = 1
    while i < len(lines) and lines[i].lstrip().startswith("or: "):
        usage.append(lines[i].lstrip()[len("or: "):])
        i += 1
    description = []
    while i < len(lines) and lines[i].strip():
        description.append(lines[i].strip())
        i += 1

    groups = []  # (heading or None, [(term, text)])
    texts = []  # (heading, lines): headed blocks that are not options
    prose = []
    exit_status = []
    for block in blocks_of(lines[i:]):
        heading = None
        if block[0].endswith(":") and indent_of(block[0]) == 0:
            heading = block.pop(0)[:-1]
        if heading == "Exit status":
            for line in block:
                code, _, meaning = line.strip().partition(" ")
                if not code.isdigit():
                    raise HelpFormatError("exit status line not 'N meaning': " + line)
                exit_status.append((code, meaning.strip()))
            continue
        if not block:
            raise HelpFormatError("nothing under the heading " + heading)
        if not is_option_line(block[0]):
            if any(is_option_line(line) for line in block):
                raise HelpFormatError("a block that mixes prose and options: " + block[0])
            if heading is None:
                prose.append(" ".join(line.strip() for line in block))
            else:  # such as "Examples:": kept line by line
                texts.append((heading, [line.strip() for line in block]))
            continue
        options = []
        for line in block:
            if is_option_line(line):
                parts = TERM_GAP.split(line.strip(), 1)
                options.append([parts[0], parts[1] if len(parts) > 1 else ""])
            elif indent_of(line) > OPTION_INDENT:
                options[-1][1] = (options[-1][1] + " " + line.strip()).strip()
            else:
                raise HelpFormatError("neither an option nor its text: " + line)
        groups.append((heading, options))

    rest = []
    for paragraph in prose:
        paragraph, items = parse_exit_status(paragraph)
        exit_status += items
        if paragraph:
            rest.append(paragraph)
    if not groups:
        raise HelpFormatError("--help lists no options")
    if not exit_status:
        raise HelpFormatError("--help says nothing of the exit status")
    return usage, description, groups, texts, rest, exit_status


def synopsis_roff(usage):
    out = []
    for line in usage:
        words = line.split(" ")
        out.append(".B " + roff_text(words[0]))
        if len(words) > 1:
            out.append(roff_term(" ".join(words[1:])))
        out.append(".br")
    return "\n".join(out[:-1])


def options_roff(groups, texts, prose):
    out = []
    for heading, options in groups:
        out.append(".SS " + roff_text(heading if heading else "Other options"))
        for term, text in options:
            out += [".TP", roff_term(term), roff_text(text) if text else ""]
    for paragraph in prose:
        out += [".PP", roff_text(paragraph)]
    for heading, lines in texts:
        out += [".SS " + roff_text(heading), ".nf"] + [roff_text(line) for line in lines] + [".fi"]
    return "\n".join(line for line in out if line != "")


def exit_status_roff(items):
    out = []
    for code, meaning in items:
        out += [".TP", ".B " + code, roff_text(meaning[0].upper() + meaning[1:] + ".")]
    return "\n".join(out)


def fill(template, values):
    def replace(match):
        name = match.group(1)
        if name not in values:
            raise HelpFormatError("the template names @%s@, which has no value" % name)
        return values[name]

    return re.sub(r"@([A-Z_]+)@", replace, template)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--help-of", help="the program whose --help fills the page")
    args = parser.parse_args()

    values = {"VERSION": roff_text(args.version)}
    if args.help_of:
        help_text = subprocess.run(
            [args.help_of, "--help"], check=True, stdout=subprocess.PIPE, text=True
        ).stdout
        usage, description, groups, texts, prose, exit_status = parse_help(help_text)
        values.update(
            SYNOPSIS=synopsis_roff(usage),
            DESCRIPTION=roff_lines("\n".join(description)),
            OPTIONS=options_roff(groups, texts, prose),
            EXIT_STATUS=exit_status_roff(exit_status),
        )
    with open(args.template, encoding="utf-8") as f:
        page = fill(f.read(), values)

    with open(args.output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    try:
        main()
    except (HelpFormatError, subprocess.CalledProcessError, OSError) as e:
        sys.exit("manpage.py: %s" % e)
