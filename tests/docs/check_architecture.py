#!/usr/bin/env python3
"""Checks that every path and name docs/architecture.md gives in backticks is in the tree.

Only the map is read as a document; what other documents say proves nothing. A token with
a slash is a path (a trailing "/" a folder). "Class::member" (or the Java side's
"Class.member") counts only where a file the map names for it declares or defines the
member: a file named in a paragraph or list item where the name stands (or one directly
inside a folder named there), or a file named anywhere in the map after the class
(Class.h, ClassTouch.cpp). Any other name must stand as a word in a source, build or script file.
Placeholders ("<folder>", "…"), script lines and built products under build/ are passed
over.
"""
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".cpp", ".java", ".py", ".txt", ".cmake", ".in", ".json")
WORD_EDGE_BEFORE = r"(?<![A-Za-z0-9_])"
WORD_EDGE_AFTER = r"(?![A-Za-z0-9_])"


def tree_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in files:
            if name.endswith(SOURCE_ENDINGS) or os.access(os.path.join(folder, name), os.X_OK):
                yield os.path.join(folder, name)


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def blocks(text):
    """The map's paragraphs and list items, each as the text between its edges."""
    current = []
    for line in text.splitlines():
        starts_item = re.match(r"\s*(?:[-*]|\d+\.)\s", line) is not None
        if not line.strip() or starts_item or line.startswith("#"):
            if current:
                yield "\n".join(current)
            current = []
        if line.strip():
            current.append(line)
    if current:
        yield "\n".join(current)


def tokens(text):
    for token in re.findall(r"`([^`\n]+)`", text):
        token = token.strip().strip('"')
        if "<" in token or "…" in token or token.startswith(("T ", "build", "-")):
            continue
        yield token


def located(root, path):
    """The tree's file or folder a named path stands for, or None."""
    for candidate in (os.path.join(root, path), os.path.join(root, "engine", "include", path)):
        if os.path.exists(candidate):
            return os.path.normpath(candidate)
    return None


def named_files(root, block):
    """The files a stretch of the map names: named files, and the files directly in named folders."""
    files = set()
    for token in tokens(block):
        first = token.split()[0]
        if "/" not in first:
            continue
        place = located(root, first.rstrip("/"))
        if place is None:
            continue
        if os.path.isdir(place):
            files.update(os.path.join(place, name) for name in os.listdir(place)
                         if os.path.isfile(os.path.join(place, name)))
        else:
            files.add(place)
    return files


def body_after(text, start):
    """The text of the braces that open at or after start, or "" when none opens before a ';'."""
    opening = text.find("{", start)
    ending = text.find(";", start)
    if opening < 0 or (0 <= ending < opening):
        return ""
    depth = 0
    for at in range(opening, len(text)):
        if text[at] == "{":
            depth += 1
        elif text[at] == "}":
            depth -= 1
            if depth == 0:
                return text[opening:at]
    return text[opening:]


def declares_or_defines(text, owner, member):
    # A definition outside the class starts its line ("bool GamePlayScene::init() {",
    # "GameManager* GameManager::m_mySingleton = nullptr;"); a comment there does not count.
    if re.search(r"^(?!//|/\*|\*|#)\S[^\n]*" + WORD_EDGE_BEFORE + re.escape(owner + "::" + member) +
                 r"\s*[(=;{\[]", text, re.M):
        return True
    word = re.compile(WORD_EDGE_BEFORE + re.escape(member) + WORD_EDGE_AFTER)
    kinds = r"(?:class|struct|union|enum(?:\s+class)?|namespace|interface)"
    for found in re.finditer(r"\b" + kinds + r"\s+(?:\w+::)*" + re.escape(owner) + WORD_EDGE_AFTER, text):
        if word.search(body_after(text, found.end())):
            return True
    return False


def owner_files(all_named, owner):
    """The files named anywhere in the map after the class: Owner.h, OwnerTouch.cpp."""
    pattern = re.compile(re.escape(owner) + r"(?:[A-Z]\w*)?\.\w+$")
    return {path for path in all_named if pattern.match(os.path.basename(path))}


def check(root):
    """The findings of the map of the tree at root, and how many tokens were checked."""
    doc = os.path.join(root, "docs", "architecture.md")
    text = read(doc)
    everything = "\n".join(read(path) for path in tree_files(root))
    all_named = named_files(root, text)
    contents = {}

    def content(path):
        if path not in contents:
            contents[path] = read(path)
        return contents[path]

    def stands(word):
        return re.search(WORD_EDGE_BEFORE + re.escape(word) + WORD_EDGE_AFTER, everything) is not None

    # The files the map names for a qualified name: those named beside it wherever it stands.
    beside = {}
    for block in blocks(text):
        for token in tokens(block):
            if "::" in token or re.fullmatch(r"[A-Z]\w*\.\w+(\(.*\))?", token):
                beside.setdefault(token, set()).update(named_files(root, block))

    missing = []
    checked = 0
    for block in blocks(text):
        for token in tokens(block):
            first = token.split()[0]
            if "/" in first:
                checked += 1
                if located(root, first.rstrip("/")) is None:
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
                owner, member = parts[-2], parts[-1]
                candidates = sorted(beside.get(token, set()) | owner_files(all_named, owner))
                if not any(declares_or_defines(content(path), owner, member) for path in candidates):
                    where = ", ".join(os.path.relpath(path, root) for path in candidates) or "none"
                    missing.append("name %s (no file the map names for %s declares or defines %s; named: %s)" %
                                   (name, owner, member, where))
            elif not stands(name):
                missing.append("name " + name)
    return missing, checked


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    missing, checked = check(os.path.abspath(root))
    for item in missing:
        print("docs/architecture.md names what the tree does not have: " + item)
    print("checked %d paths and names, %d missing" % (checked, len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
