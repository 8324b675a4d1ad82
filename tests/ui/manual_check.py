#!/usr/bin/env python3
"""Checks the built manual against the program's sources.

Usage: manual_check.py SOURCE_DIR HELP_BUILD_DIR keywords|links|messages

keywords  every window's help keyword ("~" and the name the window gives itself) and every
          field keyword written in the code is a keyword of the built collection
links     every link and picture of every page, and every entry of the contents and the
          index, leads to a page (and anchor) the collection holds
messages  every text the dealing machine's conversation can show (read from the dealer
          code) is written in the manual's page of machine messages
"""
import html
import re
import sqlite3
import sys
from pathlib import Path

WINDOW_FOLDERS = ["shell/windows", "ui", "dealer/windows", "reports/windows", "kalendo/windows"]
MESSAGE_SOURCES = ["dealer/DealBoard.cpp", "dealer/DealSession.cpp", "dealer/MachineTest.cpp",
                   "dealer/PortCheck.cpp", "dealer/PortErrorText.cpp"]

LITERAL = r'"((?:[^"\\]|\\.)*)"'


def code_of(path):
    """The file's text without comments and include lines."""
    text = path.read_text(encoding="utf-8")
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"^\s*#include.*$", " ", text, flags=re.M)
    return re.sub(r"//[^\n]*", " ", text)


def keywords_in_code(source):
    """The help keywords the program's windows and fields carry."""
    found = {}
    for folder in WINDOW_FOLDERS:
        for path in sorted((source / folder).glob("*.cpp")):
            code = code_of(path)
            # A window names itself (setObjectName without a receiver); a dialog made in place
            # is named through its variable; a form names its procedure for its base class.
            names = re.findall(r'(?:^|[;{}]\s*)setObjectName\((?:QStringLiteral\()?' + LITERAL,
                               code, flags=re.M)
            names += re.findall(r'\bdialog(?:\.|->)setObjectName\((?:QStringLiteral\()?' + LITERAL,
                                code)
            names += re.findall(r'UpdateForm\(\s*\w+\s*,\s*(?:QStringLiteral\()?' + LITERAL, code)
            for name in names:
                if "%1" in name:  # "Kalendo%1": one window per style
                    for style in range(1, 11):
                        found["~" + name.replace("%1", str(style))] = path.name
                else:
                    found["~" + name] = path.name
            for keyword in re.findall(r'"(~[A-Za-z_:][\w:]*)"', code):
                found[keyword] = path.name
    return found


def collection_keywords(help_dir):
    with sqlite3.connect(help_dir / "tarvo.qch") as db:
        return {row[0] for row in db.execute("SELECT Identifier FROM IndexTable")
                if row[0]}


def collection_files(help_dir):
    with sqlite3.connect(help_dir / "tarvo.qch") as db:
        return {row[0] for row in db.execute("SELECT Name FROM FileNameTable")}


def check_keywords(source, help_dir):
    in_code = keywords_in_code(source)
    known = collection_keywords(help_dir)
    missing = sorted(k for k in in_code if k not in known)
    for keyword in missing:
        print(f"no topic for {keyword} (from {in_code[keyword]})")
    # The list must be the real one: the frame, the forms and the dealing window are in it.
    for expected in ["~Main", "~UpdateEvents", "~EVE_Date", "~ViewHands", "~Kalendo10"]:
        if expected not in in_code:
            print(f"the scan of the code did not find {expected}")
            missing.append(expected)
    print(f"{len(in_code)} keywords in the code, {len(known)} in the manual")
    return not missing


def anchors_of(text):
    return set(re.findall(r'\b(?:id|name)="([^"]+)"', text))


def check_links(source, help_dir):
    pages = help_dir / "pages"
    packed = collection_files(help_dir)
    bad = []
    texts = {p.name: p.read_text(encoding="utf-8") for p in pages.glob("*.html")}

    def resolve(target, where):
        if re.match(r"^[a-z]+:", target):
            return  # links out of the manual
        file, _, anchor = target.partition("#")
        file = file or where
        if file not in packed:
            bad.append(f"{where}: {target} is not in the collection")
            return
        if anchor and anchor not in anchors_of(texts.get(file, "")):
            bad.append(f"{where}: {target} has no anchor {anchor}")

    for name, text in texts.items():
        if name not in packed:
            bad.append(f"{name} is not in the collection")
        for target in re.findall(r'\b(?:href|src)="([^"]+)"', text):
            resolve(target, name)
    project = (pages / "tarvo.qhp").read_text(encoding="utf-8")
    for target in re.findall(r'\bref="([^"]+)"', project):
        resolve(target, "tarvo.qhp")
    for line in bad:
        print(line)
    print(f"{len(texts)} pages checked")
    return not bad and len(texts) > 20


def plain(text):
    """Text for comparing: no tags, entities read, no key marks, one space between words."""
    text = html.unescape(re.sub(r"<[^>]+>", " ", text))
    return " ".join(text.replace("&", "").split())


def machine_texts(source):
    texts = []
    for name in MESSAGE_SOURCES:
        code = code_of(source / name)
        # Adjacent literals are one text; a "+" between them starts the next piece.
        for run in re.finditer(r'(?:' + LITERAL + r'\s*)+', code):
            joined = "".join(re.findall(LITERAL, run.group(0))).replace('\\"', '"')
            piece = " ".join(joined.replace("|", " ").replace("&", "").split()).strip(' .:,;#"')
            if sum(c.isalpha() for c in piece) >= 4:
                texts.append((name, piece))
    return texts


def check_messages(source, help_dir):
    page = plain((help_dir / "pages" / "machine-messages.html").read_text(encoding="utf-8"))
    texts = machine_texts(source)
    missing = [(name, text) for name, text in texts if text not in page]
    for name, text in missing:
        print(f"not in the manual: {text!r} ({name})")
    print(f"{len(texts)} machine texts checked")
    return not missing and len(texts) > 40


def main():
    source, help_dir, what = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    check = {"keywords": check_keywords, "links": check_links, "messages": check_messages}[what]
    return 0 if check(source, help_dir) else 1


if __name__ == "__main__":
    sys.exit(main())
