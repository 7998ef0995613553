#!/usr/bin/env python3
"""Checks that every path and name docs/architecture.md gives in backticks is in the tree.

A token with a slash is a path (a trailing "/" a folder); "Class::member" needs the
member in the class's files or "Class::member" somewhere; any other name must stand as
a word in a source, build or script file. Placeholders ("<folder>", "…"), script lines
and built products under build/ are passed over.
"""
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".cpp", ".java", ".py", ".txt", ".cmake", ".in", ".json", ".md")


def tree_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in files:
            if name.endswith(SOURCE_ENDINGS) or os.access(os.path.join(folder, name), os.X_OK):
                yield os.path.join(folder, name)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    root = os.path.abspath(root)
    doc = os.path.join(root, "docs", "architecture.md")
    with open(doc, encoding="utf-8") as f:
        text = f.read()
    corpus = {}
    for path in tree_files(root):
        if os.path.abspath(path) == doc:
            continue
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                corpus[path] = f.read()
        except OSError:
            pass
    everything = "\n".join(corpus.values())

    def stands(word):
        return re.search(r"(?<![A-Za-z0-9_])" + re.escape(word) + r"(?![A-Za-z0-9_])", everything) is not None

    def member_of(cls, member):
        if stands(cls + "::" + member):
            return True
        return any(re.search(r"\b(class|struct|namespace)\s+" + re.escape(cls) + r"\b", body)
                   and re.search(r"\b" + re.escape(member) + r"\b", body)
                   for body in corpus.values())

    missing = []
    checked = 0
    for token in re.findall(r"`([^`\n]+)`", text):
        token = token.strip().strip('"')
        if "<" in token or "…" in token or token.startswith(("T ", "build", "-")):
            continue
        first = token.split()[0]
        if "/" in first:
            path = first.rstrip("/")
            checked += 1
            if not (os.path.exists(os.path.join(root, path)) or
                    os.path.exists(os.path.join(root, "engine", "include", path))):
                missing.append("path " + first)
            continue
        if " " in token:
            continue
        if os.path.exists(os.path.join(root, token)):
            checked += 1
            continue
        name = re.sub(r"\(.*\)$", "", token)
        checked += 1
        if "::" in name or re.fullmatch(r"[A-Z]\w*\.\w+", name):
            parts = re.split(r"::|\.", name)
            if not member_of(parts[-2], parts[-1]):
                missing.append("name " + name)
        elif not stands(name):
            missing.append("name " + name)
    for item in missing:
        print("docs/architecture.md names what the tree does not have: " + item)
    print("checked %d paths and names, %d missing" % (checked, len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
