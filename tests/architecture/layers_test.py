#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every include of the project's own headers names its layer, and no layer
includes one it does not use: problem <- sheet <- render <- qtcanvas <-
output <- window, exporter; window and exporter never include each other;
png uses no other layer and is used by output. Tests and benchmarks may
include any layer, but nothing includes a test's files except tests and
benchmarks. The Qt-free layers include no Qt header.

    layers_test.py SOURCE_DIR
"""
import pathlib
import re
import sys

USES = {
    "png": set(),
    "problem": set(),
    "sheet": {"problem"},
    "render": {"sheet", "problem"},
    "qtcanvas": {"render", "sheet", "problem"},
    "output": {"png", "qtcanvas", "render", "sheet", "problem"},
    "window": {"output", "qtcanvas", "render", "sheet", "problem"},
    "exporter": {"output", "qtcanvas", "render", "sheet", "problem"},
}
# Layers built without Qt (a web edition or a tool may use them alone).
QT_FREE = {"png", "problem", "sheet", "render"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)
QT_HEADER = re.compile(r"^Q|^qt", re.I)


def main(root):
    root = pathlib.Path(root)
    failures = []
    checked = 0
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or "build" in path.relative_to(root).parts[0]:
            continue
        rel = path.relative_to(root)
        layer = rel.parts[0]
        text = path.read_text(encoding="utf-8")
        if layer in QT_FREE:
            for name in SYSTEM_INCLUDE.findall(text):
                checked += 1
                if QT_HEADER.match(name):
                    failures.append("%s: layer %s is free of Qt ('%s')" % (rel, layer, name))
        for name in INCLUDE.findall(text):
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
