#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every include of the project's own headers names its layer, and no layer
includes one it does not use: problem <- sheet <- render <- qtcanvas <-
output <- window, exporter; window and exporter never include each other. Tests and
benchmarks may include any layer, but nothing includes a test's files
except tests and benchmarks.

    layers_test.py SOURCE_DIR
"""
import pathlib
import re
import sys

USES = {
    "problem": set(),
    "sheet": {"problem"},
    "render": {"sheet", "problem"},
    "qtcanvas": {"render", "sheet", "problem"},
    "output": {"qtcanvas", "render", "sheet", "problem"},
    "window": {"output", "qtcanvas", "render", "sheet", "problem"},
    "exporter": {"output", "qtcanvas", "render", "sheet", "problem"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(root):
    root = pathlib.Path(root)
    failures = []
    checked = 0
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or "build" in path.relative_to(root).parts[0]:
            continue
        rel = path.relative_to(root)
        layer = rel.parts[0]
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            checked += 1
            target = name.split("/")[0]
            if not (root / name).is_file():
                failures.append("%s: '%s' does not name a file from the top of the tree" % (rel, name))
            elif layer in USES and target != layer and target not in USES[layer]:
                failures.append("%s: layer %s does not use %s ('%s')" % (rel, layer, target, name))
    for failure in failures:
        print("FAIL:", failure)
    print("%d includes checked" % checked)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
