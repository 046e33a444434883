#!/usr/bin/env python3
"""Checks that every link of the README and of the pages below docs/ resolves.

Usage: scripts/check-links.py [root] [page.md ...]
       scripts/check-links.py --self-test   (the checker on a small tree of good and broken links)
A link resolves when its file (relative to the page) exists in the tree and, when it names a
section (#anchor), the target page has a heading of that anchor. Links to web addresses are not
followed. Exits 1 and names each page, line and link that does not resolve.
"""
import os
import re
import sys

LINK = re.compile(r"(?<!!)\[[^\]]*\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")


def anchor(heading):
    """The anchor a heading gets: lower case, punctuation dropped, blanks as hyphens."""
    text = re.sub(r"`", "", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def page_lines(path):
    """The page's lines outside code blocks, with their numbers (indented blocks are code too)."""
    inside = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                inside = not inside
                continue
            if inside or line.startswith("    "):
                continue
            yield number, line.rstrip("\n")


def anchors(path):
    found = set()
    for _, line in page_lines(path):
        m = HEADING.match(line)
        if m:
            found.add(anchor(m.group(1)))
    return found


def broken_links(page, root):
    faults = []
    for number, line in page_lines(page):
        # Code spans hold commands and names, not links.
        for target in LINK.findall(re.sub(r"`[^`]*`", "", line)):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                continue
            path, _, section = target.partition("#")
            file = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            if not os.path.abspath(file).startswith(os.path.abspath(root) + os.sep):
                faults.append((number, target, "outside the repository"))
            elif not os.path.exists(file):
                faults.append((number, target, "no such file"))
            elif section and (not file.endswith(".md") or section not in anchors(file)):
                faults.append((number, target, "no such section"))
    return faults


def self_test():
    """Each case: a README line, and the faults the checker must find in it (none for good links)."""
    import tempfile

    cases = [
        ("[a](docs/p.md) [b](docs/p.md#sec-two) [c](#good-one)", []),
        ("[g](https://example.org/x) `[h](in-code.md)`", []),
        ("[c](missing.md)", [("missing.md", "no such file")]),
        ("[d](docs/p.md#nope)", [("docs/p.md#nope", "no such section")]),
        ("[f](#bad)", [("#bad", "no such section")]),
        ("[i](../../outside.md)", [("../../outside.md", "outside the repository")]),
        ("[j](docs/p.md) and [k](docs/q.md)", [("docs/q.md", "no such file")]),
    ]
    failed = 0
    with tempfile.TemporaryDirectory() as root:
        os.mkdir(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "p.md"), "w", encoding="utf-8") as f:
            f.write("# P\n\n## Sec `two`\n\n    [x](in-indented-code.md)\n")
        for line, expected in cases:
            readme = os.path.join(root, "README.md")
            with open(readme, "w", encoding="utf-8") as f:
                f.write("# T\n\n## Good one\n\n" + line + "\n")
            got = [(target, reason) for _, target, reason in broken_links(readme, root)]
            if got != expected:
                print(f"self-test: {line!r}: expected {expected}, got {got}")
                failed += 1
        # Links inside code blocks of a page are not links.
        if broken_links(os.path.join(root, "docs", "p.md"), root):
            print("self-test: a link in an indented code block was checked")
            failed += 1
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    pages = argv[2:]
    if not pages:
        pages = [os.path.join(root, "README.md")]
        docs = os.path.join(root, "docs")
        pages += sorted(os.path.join(docs, p) for p in os.listdir(docs) if p.endswith(".md"))
    failed = False
    for page in pages:
        for number, target, reason in broken_links(page, root):
            print(f"{os.path.relpath(page, root)}:{number}: {target}: {reason}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
