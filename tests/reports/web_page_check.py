#!/usr/bin/env python3
"""The hand-record web page as a browser shows it.

Usage: web_page_check.py TARVO GOOD.lin

Imports boards numbered from 25 (with gaps, voids and 13-card suits) through the LIN import,
analyses them, writes the page with `tarvo print handrecords --html`, and then checks it with
Debian's headless chromium, tidy and pdftotext:
  - the DOM chromium builds holds, for every board, the stored number, dealer, vulnerability
    and the four hands suit by suit, and the stored double-dummy table;
  - at 360 px nothing sticks out sideways and the boards stand one across, at 1280 px two or
    more stand side by side;
  - printed, no board is split across two pages;
  - the page is valid HTML, self-contained and at most 3 KB a board.
With TARVO_SAMPLES_DIR set, the page and its screenshots at both widths are kept there.
"""

import html.parser
import json
import os
import random
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile

RANKS = "AKQJT98765432"
SUITS = "SHDC"
SEATS = {"North": "n", "East": "e", "South": "s", "West": "w"}
VOID_ELEMENTS = {"meta", "br", "link", "img", "hr", "input"}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(*words, **kw):
    done = subprocess.run(list(words), capture_output=True, text=True, timeout=180, **kw)
    if done.returncode != 0:
        sys.exit(f"{' '.join(words)} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return done.stdout


# Boards of the LIN file: dealer and vulnerability by board number.
def dealer_digit(board):
    return "3412"[(board - 1) % 4]


def vul_letter(board):
    return "oneb" "nebo" "ebon" "bone"[(board - 1) % 16]


def random_line(board, rng):
    deck = [s + r for s in SUITS for r in RANKS]
    rng.shuffle(deck)
    hands = []
    for seat in range(4):
        cards = deck[seat * 13:(seat + 1) * 13]
        hands.append("".join(s + "".join(r for r in RANKS if s + r in cards) for s in SUITS))
    return (f"qx|o{board}|md|{dealer_digit(board)}{','.join(hands)}|rh||ah|Board {board}|"
            f"sv|{vul_letter(board)}|pg||")


def make_lin(good_lin, path):
    special = [line for line in open(good_lin, encoding="ascii").read().splitlines()
               if "|md|" in line]
    taken = {int(re.search(r"ah\|Board (\d+)", line).group(1)) for line in special}
    rng = random.Random(25)
    lines = list(special)
    for board in range(25, 53):
        if board not in taken and board != 41:  # a gap at 41
            lines.append(random_line(board, rng))
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")
    return len(lines)


class StrictParser(html.parser.HTMLParser):
    """Every element closed, in order; no script, no outside resource."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.problems = []

    def handle_starttag(self, tag, attrs):
        names = dict(attrs)
        if tag in ("script", "link", "img", "iframe", "object", "embed"):
            self.problems.append(f"<{tag}> at line {self.getpos()[0]}")
        for name in ("src", "href"):
            if name in names:
                self.problems.append(f"{name}= at line {self.getpos()[0]}")
        if tag not in VOID_ELEMENTS:
            self.open.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID_ELEMENTS:
            self.problems.append(f"<{tag}/> at line {self.getpos()[0]}")

    def handle_endtag(self, tag):
        if not self.open or self.open[-1][0] != tag:
            self.problems.append(f"</{tag}> at line {self.getpos()[0]} closes "
                                 f"{self.open[-1] if self.open else 'nothing'}")
            return
        self.open.pop()

    def close(self):
        super().close()
        for tag, line in self.open:
            self.problems.append(f"<{tag}> of line {line} is never closed")


class Board:
    def __init__(self, number):
        self.number = number
        self.dealer = ""
        self.vul = ""
        self.hands = {}   # "n" -> ["AKQ", "", ...] spades first
        self.points = {}
        self.table = []   # rows of [seat, tricks...]
        self.par = ""


class DomReader(html.parser.HTMLParser):
    """The boards as the browser's DOM holds them: section.bd, h2, p.i, div.N .. div.W."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.boards = []
        self.stack = []
        self.text = None
        self.hand = None
        self.row = None
        self.symbol = False

    def handle_starttag(self, tag, attrs):
        names = dict(attrs)
        self.stack.append(tag)
        board = self.boards[-1] if self.boards else None
        if tag == "section" and "bd" in names.get("class", "").split():
            self.boards.append(Board(int(names["id"][1:])))
        elif tag == "div" and board and names.get("class") in ("N", "E", "S", "W"):
            self.hand = names["class"].lower()
            board.hands[self.hand] = []
        elif tag == "li" and self.hand:
            self.text = ""
        elif tag in ("h2", "h3", "p", "td") or (tag == "th" and self.row is not None):
            self.text = ""
        elif tag == "tr" and board and "tbody" in self.stack:
            self.row = []
        elif tag == "span" and names.get("role") == "img" and self.text is not None:
            # A symbol reads as its text alternative.
            self.text += "[" + names.get("aria-label", "") + "]"
            self.symbol = True

    def handle_endtag(self, tag):
        board = self.boards[-1] if self.boards else None
        text = (self.text or "").strip()
        if tag == "span":
            self.symbol = False
        if tag == "h2" and board:
            check(text == f"Board {board.number}", f"heading {text!r} of board {board.number}")
        elif tag == "h3" and self.hand:
            seat, points = re.fullmatch(r"(\w+) (\d+) HCP", text).groups()
            check(SEATS.get(seat) == self.hand, f"board {board.number}: {seat} over {self.hand}")
            board.points[self.hand] = int(points)
        elif tag == "p" and board and text.startswith("Dealer"):
            board.dealer, board.vul = re.fullmatch(r"Dealer (\w+)\s*Vul (\S+)", text).groups()
        elif tag == "p" and board and text.startswith("Par:"):
            board.par = text
        elif tag == "li" and self.hand:
            board.hands[self.hand].append(text)
        elif tag in ("td", "th") and self.row is not None:
            self.row.append(text)
        elif tag == "tr" and self.row is not None:
            board.table.append(self.row)
            self.row = None
        elif tag == "div" and self.hand and self.stack.count("div") == 2:
            self.hand = None
        if tag in ("h2", "h3", "p", "li", "td", "th"):
            self.text = None
        while self.stack and self.stack.pop() != tag:
            pass

    def handle_data(self, data):
        if self.text is not None and not self.symbol:
            self.text += data


def holding_from_dom(text, suit_name):
    """'[spades]AKQ' -> 'AKQ'; a void reads '[spades]void\u2014' -> ''."""
    prefix = f"[{suit_name}]"
    if not text.startswith(prefix):
        return None
    rest = text[len(prefix):]
    return "" if rest == "void\u2014" else rest


def chromium(*words):
    profile = tempfile.mkdtemp(prefix="chromium-")
    try:
        return run("chromium", "--headless", "--no-sandbox", "--disable-gpu",
                   "--no-first-run", "--disable-extensions", f"--user-data-dir={profile}",
                   *words)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


# Set into a copy of the page: it measures itself and tells the frame around it.
MEASURE = """<script>addEventListener('load', () => {
  const root = document.documentElement;
  let right = 0;
  for (const e of document.querySelectorAll('body *')) {
    const r = e.getBoundingClientRect();
    if (r.width > 0 && r.height > 0) right = Math.max(right, r.right);
  }
  const boards = [...document.querySelectorAll('section.bd')].map(s => {
    const r = s.getBoundingClientRect();
    return [Math.round(r.left), Math.round(r.top), Math.round(r.right)];
  });
  parent.postMessage(JSON.stringify(
    {viewport: innerWidth, client: root.clientWidth, scroll: root.scrollWidth, right: right,
     boards: boards}), '*');
});</script>"""

# The frame: the copy at an exact width (a browser window has a least width of its own).
FRAME = """<!DOCTYPE html><html><body style="margin:0">
<iframe src="{copy}" style="width:{width}px;height:900px;border:0"></iframe>
<script>addEventListener('message', e =>
  document.documentElement.setAttribute('data-measure', e.data));</script></body></html>"""


def measure(page, width, work):
    """Lays the page out `width` px wide; the page itself has no script."""
    copy = f"measure{width}.html"
    text = open(page, encoding="utf-8").read()
    with open(os.path.join(work, copy), "w", encoding="utf-8") as out:
        out.write(text.replace("</body>", MEASURE + "</body>"))
    frame = os.path.join(work, f"frame{width}.html")
    with open(frame, "w", encoding="utf-8") as out:
        out.write(FRAME.format(copy=copy, width=width))
    dom = chromium("--dump-dom", "--virtual-time-budget=5000", "--window-size=1400,1000",
                   "file://" + frame)
    found = re.search(r'data-measure="([^"]*)"', dom)
    if not check(found, f"the page did not measure itself at {width} px"):
        return None
    measured = json.loads(html.unescape(found.group(1)))
    check(measured["viewport"] == width, f"the frame is {measured['viewport']} px, not {width}")
    return measured


def png_width(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">I", head[16:20])[0] if head[:8] == b"\x89PNG\r\n\x1a\n" else 0


def stored_boards(data, event):
    db = sqlite3.connect(os.path.join(data, "Hand.tdb"))
    rows = db.execute("SELECT number, dealer, vul, ns, nh, nd, nc, es, eh, ed, ec, ss, sh, sd, sc,"
                      " ws, wh, wd, wc FROM Hand WHERE event = ? ORDER BY number", (event,))
    stored = {}
    for row in rows:
        number, dealer, vul, *suits = row
        stored[number] = (dealer, vul, {seat: [s.strip() for s in suits[4 * i:4 * i + 4]]
                                        for i, seat in enumerate("nesw")})
    db.close()
    return stored


def analysed_tables(tarvo, data, event):
    """Board -> rows N, S, E, W of tricks in NT, S, H, D, C, from the PBN analysis output."""
    text = run(tarvo, "--data", data, "analyse", str(event), "--format", "pbn")
    tables = {}
    for board, digits in re.findall(r'\[Board "(\d+)"\].*?\[DoubleDummyTricks "([0-9a-fA-F]{20})"\]',
                                     text, re.S):
        tables[int(board)] = [[str(int(d, 16)) for d in digits[i:i + 5]] for i in range(0, 20, 5)]
    return tables


def main():
    tarvo, good_lin = sys.argv[1], sys.argv[2]
    for tool in ("chromium", "tidy", "pdftotext"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed (scripts/setup.sh installs it)")
    work = tempfile.mkdtemp(prefix="webpage-")
    samples = os.environ.get("TARVO_SAMPLES_DIR") or work
    os.environ["XDG_CONFIG_HOME"] = os.path.join(work, "config")
    data = os.path.join(work, "data")
    os.mkdir(data)
    lin = os.path.join(work, "Thursday.lin")
    count = make_lin(good_lin, lin)
    event = int(run(tarvo, "--data", data, "--create", "import", lin).split()[-1])
    for field, value in (("CON:REPHEADER", "Ålesund & District Bridge Club"),
                         ("CON:REPFOOT1", "12 High Street"), ("CON:REPFOOT2", "Tel 0151 000")):
        run(tarvo, "--data", data, "config", "set", field, value)
    tables = analysed_tables(tarvo, data, event)
    page = os.path.join(work, "hands.html")
    run(tarvo, "--data", data, "print", "handrecords", str(event), "--html", page)
    source = open(page, "rb").read()
    text = source.decode("utf-8")

    # Valid, self-contained, light.
    tidy = subprocess.run(["tidy", "-e", "-q", page], capture_output=True, text=True)
    check(tidy.returncode == 0, "tidy -e: " + tidy.stderr.strip())
    strict = StrictParser()
    strict.feed(text)
    strict.close()
    check(not strict.problems, "html.parser: " + "; ".join(strict.problems))
    check('<html lang="en">' in text and '<meta charset="utf-8">' in text, "lang or charset missing")
    check(not re.search(r"url\(|@import|@font-face", text), "the style sheet reaches outside")
    check("<p>Ålesund &amp; District Bridge Club</p>" in text, "the club heading is not escaped")
    check("<h1>Thursday</h1>" in text, "the event name is not the heading")
    check(len(source) <= 3072 * count, f"{len(source)} bytes for {count} boards")

    # Every board read back from the browser's DOM.
    dom = DomReader()
    dom.feed(chromium("--dump-dom", "--window-size=360,2000", "file://" + page))
    stored = stored_boards(data, event)
    check([b.number for b in dom.boards] == sorted(stored), "boards on the page: "
          f"{[b.number for b in dom.boards]} instead of {sorted(stored)}")
    check(min(stored) == 25 and 41 not in stored, "the boards do not start at 25 with a gap")
    voids = longest = 0
    dealer_names = {"N": "North", "E": "East", "S": "South", "W": "West"}
    for board in dom.boards:
        dealer, vul, hands = stored[board.number]
        check(board.dealer == dealer_names[dealer], f"board {board.number}: dealer {board.dealer}")
        check(board.vul == ("None" if vul == "Nil" else vul), f"board {board.number}: vul {board.vul}")
        for seat in "nesw":
            shown = [holding_from_dom(t, n) for t, n in
                     zip(board.hands.get(seat, []), ("spades", "hearts", "diamonds", "clubs"))]
            check(shown == hands[seat],
                  f"board {board.number} seat {seat}: {shown} instead of {hands[seat]}")
            points = sum({"A": 4, "K": 3, "Q": 2, "J": 1}.get(c, 0) for c in "".join(hands[seat]))
            check(board.points.get(seat) == points, f"board {board.number} seat {seat}: points")
            voids += hands[seat].count("")
            longest = max([longest] + [len(h) for h in hands[seat]])
        expected = [[seat] + row for seat, row in zip("NSEW", tables.get(board.number, []))]
        check(board.table == expected, f"board {board.number}: table {board.table} != {expected}")
        check(board.par.startswith("Par: NS "), f"board {board.number}: par {board.par!r}")
    check(voids >= 10 and longest == 13, "the boards lack voids or a 13-card suit")

    # Phone and desktop widths.
    narrow = measure(page, 360, work)
    if narrow:
        check(narrow["scroll"] <= narrow["client"] and narrow["right"] <= narrow["client"],
              f"at 360 px the page is {narrow['scroll']} px wide for {narrow['client']} px, "
              f"an element ends at {narrow['right']}")
        check(len({left for left, _, _ in narrow["boards"]}) == 1, "at 360 px boards stand side by side")
    wide = measure(page, 1280, work)
    if wide:
        check(wide["scroll"] <= wide["client"], f"at 1280 px the page is {wide['scroll']} px wide")
        first_row = [b for b in wide["boards"] if b[1] == wide["boards"][0][1]]
        check(len(first_row) >= 2, "at 1280 px only one board stands across")
    for width, height in ((360, 2000), (1280, 1400)):
        shot = os.path.join(samples, f"handrecords-web-{width}.png")
        chromium("--screenshot=" + shot, f"--window-size={width},{height}", "--hide-scrollbars",
                 "file://" + page)
        check(png_width(shot) == width, f"the screenshot {shot} is not {width} px wide")

    # Printed: every page holds whole boards (four hands and a par line each).
    pdf = os.path.join(work, "hands.pdf")
    chromium("--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + page)
    pages = run("pdftotext", "-layout", pdf, "-").split("\f")
    pages = [p for p in pages if p.strip()]
    check(len(pages) >= 2, "the printed page count")
    for n, printed in enumerate(pages, 1):
        headings = len(re.findall(r"Board \d+", printed))
        check(printed.count("HCP") == 4 * headings and printed.count("Par:") == headings,
              f"printed page {n}: {headings} headings, {printed.count('HCP')} hands, "
              f"{printed.count('Par:')} par lines")

    if samples != work:
        shutil.copy(page, os.path.join(samples, "handrecords.html"))

    # Not analysed: no table, no par.
    second = int(run(tarvo, "--data", data, "import", lin, "--allow-repeat").split()[-1])
    plain = os.path.join(work, "plain.html")
    run(tarvo, "--data", data, "print", "handrecords", str(second), "--html", plain)
    plain_text = open(plain, encoding="utf-8").read()
    check("<table" not in plain_text and "Par:" not in plain_text, "an unanalysed page has tables")

    shutil.rmtree(work, ignore_errors=True) if not failures else None
    for failure in failures:
        print("FAILED:", failure)
    print(f"{count} boards checked; {'failures' if failures else 'all well'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
