#!/usr/bin/env python3
"""Rough figures of the C++ sources below a folder (default: netmodules), for planning clean-ups.

Prints: function bodies of three lines or more that stand identical (white space folded) in two
modules or more, the functions over 100 lines (and how many of them open with a comment), and the
mutable variables at file or namespace scope. A module is the first folder below the root. Tests
and benchmarks are left out. Heuristic: braces are counted on text without strings and comments.

Usage: scripts/code-figures.py [root] [--list]
"""
import collections
import hashlib
import os
import re
import sys

SKIP_DIRS = {"tests", "bench", "fuzz"}
EXTS = (".cpp", ".cc", ".h", ".hpp")
KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "else", "do"}


def strip(text):
    """Comments and string/char literals blanked, line breaks kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            m = re.match(r'R"([^(]*)\(', text[i:]) if c == '"' and i > 0 and text[i - 1] == "R" else None
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                end = n if end < 0 else end + len(m.group(1)) + 2
            else:
                end = i + 1
                while end < n and text[end] != c:
                    end += 2 if text[end] == "\\" else 1
                end += 1
            out.append(c + "\n" * text.count("\n", i, end) + c)
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


def scan(path):
    """(functions, mutable globals): functions as (name, first line, lines, body text, commented)."""
    raw = open(path, encoding="utf-8", errors="replace").read()
    src = strip(raw)
    raw_lines = raw.split("\n")
    funcs, globals_ = [], []
    # Scope stack: 'ns' (namespace / extern "C" / file), 'other' (class, function, enum, ...).
    stack = []
    stmt_start = 0
    i, n = 0, len(src)
    line_of = [0] * (n + 1)
    ln = 1
    for k, ch in enumerate(src):
        line_of[k] = ln
        if ch == "\n":
            ln += 1
    line_of[n] = ln
    while i < n:
        ch = src[i]
        at_ns = all(s == "ns" for s in stack)
        if ch == "{":
            # A message map's END_MESSAGE_MAP() takes no semicolon: what follows it is the next head.
            end_map = src.rfind("END_MESSAGE_MAP()", stmt_start, i)
            if end_map >= 0:
                stmt_start = end_map + len("END_MESSAGE_MAP()")
            head = src[stmt_start:i]
            h = " ".join(head.split())
            if head.count("(") > head.count(")"):
                # A brace within parentheses (a default argument "= {}", a braced argument): part of
                # the statement; skip to its end.
                i = closing_brace(src, i) + 1
                continue
            if re.search(r'\bnamespace\b[^;()]*$', h) or re.search(r'extern\s+"C"\s*$', h.replace('""', '"C"')) or h.endswith('extern ""'):
                stack.append("ns")
                stmt_start = i + 1
            elif at_ns and re.search(r"\)\s*(const|noexcept|override|final|->[^{]*|\s|:[^{]*)*$", h) and not re.search(
                    r"=\s*[^=]*$", h.split("(")[0]):
                # A function definition: find its end.
                j = closing_brace(src, i)
                m = re.search(r"([~\w:<>]+)\s*\([^()]*(\([^()]*\)[^()]*)*\)[^()]*$", h)
                name = m.group(1) if m else "?"
                first, last = line_of[i], line_of[j]
                body = " ".join(src[i:j + 1].split())
                sig_line = line_of[stmt_start + len(head) - len(head.lstrip())]
                prev = raw_lines[sig_line - 2].strip() if sig_line >= 2 else ""
                commented = prev.startswith("//") or prev.endswith("*/")
                if name.split("::")[-1] not in KEYWORDS:
                    funcs.append((name, sig_line, last - sig_line + 1, body, commented, last - first + 1))
                i = j + 1
                stmt_start = i
                continue
            else:
                stack.append("other")
                stmt_start = i + 1
        elif ch == "}":
            if stack:
                stack.pop()
            stmt_start = i + 1
        elif ch == ";":
            if at_ns:
                h = " ".join(src[stmt_start:i].split())
                if is_mutable_global(h):
                    globals_.append((line_of[stmt_start + len(src[stmt_start:i]) - len(src[stmt_start:i].lstrip())], h))
            stmt_start = i + 1
        elif ch == "#" and src[stmt_start:i].strip() == "":
            j = i
            while True:
                e = src.find("\n", j)
                if e < 0:
                    e = n
                    break
                if src[e - 1] == "\\":
                    j = e + 1
                    continue
                break
            i = e
            stmt_start = i
            continue
        i += 1
    return funcs, globals_


def closing_brace(src, i):
    """The index of the brace that closes the one at i (the end of src when none does)."""
    depth, j, n = 0, i, len(src)
    while j < n:
        if src[j] == "{":
            depth += 1
        elif src[j] == "}":
            depth -= 1
            if depth == 0:
                break
        j += 1
    return j


def is_mutable_global(h):
    if not h or h.startswith(("using ", "typedef ", "template", "friend ", "extern ", "static_assert", "class ",
                              "struct ", "enum ", "union ", "namespace ", "return ", "BEGIN_", "END_", "DECLARE_",
                              "IMPLEMENT_", "ON_", "TEST", "#")):
        return False
    if re.search(r"\bconstexpr\b", h.split("=")[0]):
        return False
    if re.search(r"\bconst\b", h.split("=")[0]):
        # A pointer whose pointee alone is const is still mutable.
        left = h.split("=")[0]
        if not re.search(r"\bconst\b[^*]*\*\s*\w+\s*(\[.*\])?\s*$", left) or re.search(r"\*\s*const\b", left):
            return False
    left = h.split("=")[0].split("{")[0]
    if "operator" in left:
        return False
    if "(" in left and "=" not in h and "{" not in h:
        return False  # a declaration of a function
    if re.search(r"\(\s*\*\s*\w+\s*\)\s*\(", left):
        return True  # a function pointer variable
    if "(" in left:
        return False
    return bool(re.match(r"^(static\s+|thread_local\s+|inline\s+)*[\w:<>,\s*&]+\s+[*&]?\s*\w+\s*(\[[^\]]*\])?$", left.strip()))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    listing = "--list" in sys.argv
    root = args[0] if args else "netmodules"
    bodies = collections.defaultdict(list)
    long_funcs, mutable = [], []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d not in SKIP_DIRS and not d.startswith((".", "build")))
        for f in sorted(filenames):
            if not f.endswith(EXTS):
                continue
            path = os.path.join(dirpath, f)
            rel = os.path.relpath(path, root)
            module = rel.split(os.sep)[0]
            funcs, globs = scan(path)
            for name, line, count, body, commented, body_lines in funcs:
                if body_lines >= 3:
                    bodies[hashlib.sha1(body.encode()).hexdigest()].append((module, rel, line, name, body_lines))
                if count > 100:
                    long_funcs.append((rel, line, name, count, commented))
            for line, h in globs:
                mutable.append((rel, line, h))
    cross = [v for v in bodies.values() if len({m for m, *_ in v}) >= 2]
    cross_lines = sum(v[0][4] * (len(v) - 1) for v in cross)
    print(f"identical bodies across modules: {len(cross)} ({cross_lines} lines written again)")
    print(f"functions over 100 lines: {len(long_funcs)} ({sum(1 for *_, c in long_funcs if c)} with a comment)")
    print(f"file-scope mutable variables: {len(mutable)}")
    if listing:
        for v in sorted(cross, key=lambda v: -v[0][4]):
            print("  same:", " | ".join(f"{r}:{l} {nm}" for _, r, l, nm, _ in v))
        for r, l, nm, c, com in sorted(long_funcs, key=lambda x: -x[3]):
            print(f"  long: {r}:{l} {nm} {c}{' (commented)' if com else ''}")
        for r, l, h in mutable:
            print(f"  global: {r}:{l} {h[:100]}")


if __name__ == "__main__":
    main()
