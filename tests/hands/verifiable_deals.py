#!/usr/bin/env python3
"""Deals a set from its key as docs/verifiable-deals.md describes, written from that document
alone (ChaCha20 from RFC 8439), and checks the document's test vectors and the deals of the
`tarvo` program against it.

    verifiable_deals.py DOCUMENT              the document's vectors only
    verifiable_deals.py DOCUMENT TARVO        also a set made, sealed, revealed and exported by
                                              the program
"""
import hashlib
import os
import re
import struct
import subprocess
import sys
import tempfile

MASK = 0xFFFFFFFF


def rotl(value, bits):
    return ((value << bits) & MASK) | (value >> (32 - bits))


def quarter_round(s, a, b, c, d):
    s[a] = (s[a] + s[b]) & MASK; s[d] = rotl(s[d] ^ s[a], 16)
    s[c] = (s[c] + s[d]) & MASK; s[b] = rotl(s[b] ^ s[c], 12)
    s[a] = (s[a] + s[b]) & MASK; s[d] = rotl(s[d] ^ s[a], 8)
    s[c] = (s[c] + s[d]) & MASK; s[b] = rotl(s[b] ^ s[c], 7)


def chacha20_block(key, counter, nonce):
    """The 16 output words of one block (RFC 8439, 2.3)."""
    state = ([0x61707865, 0x3320646E, 0x79622D32, 0x6B206574]
             + list(struct.unpack("<8I", key)) + [counter] + list(struct.unpack("<3I", nonce)))
    work = list(state)
    for _ in range(10):
        quarter_round(work, 0, 4, 8, 12); quarter_round(work, 1, 5, 9, 13)
        quarter_round(work, 2, 6, 10, 14); quarter_round(work, 3, 7, 11, 15)
        quarter_round(work, 0, 5, 10, 15); quarter_round(work, 1, 6, 11, 12)
        quarter_round(work, 2, 7, 8, 13); quarter_round(work, 3, 4, 9, 14)
    return [(w + s) & MASK for w, s in zip(work, state)]


def words(key, board):
    nonce = struct.pack("<I", board) + bytes(8)
    counter = 0
    while True:
        yield from chacha20_block(key, counter, nonce)
        counter += 1


def deal(key, board, public=""):
    """Card numbers (1 = two of clubs .. 52 = ace of spades) of North, East, South, West."""
    if public:
        key = hashlib.sha256(key + public.encode("utf-8")).digest()
    stream = words(key, board)
    deck = list(range(1, 53))
    for i in range(51, 0, -1):
        n = i + 1
        limit = 2**32 - 2**32 % n
        word = next(stream)
        while word >= limit:
            word = next(stream)
        j = word % n
        deck[i], deck[j] = deck[j], deck[i]
    return [sorted(deck[13 * seat:13 * seat + 13]) for seat in range(4)]


def pbn(hands):
    """The PBN Deal tag value "N:..." of the four hands."""
    ranks = "23456789TJQKA"
    texts = []
    for hand in hands:
        suits = []
        for suit in (4, 3, 2, 1):
            cards = [c for c in hand if (c - 1) // 13 + 1 == suit]
            suits.append("".join(ranks[(c - 1) % 13] for c in sorted(cards, reverse=True)))
        texts.append(".".join(suits))
    return "N:" + " ".join(texts)


def north_first(value):
    """A Deal tag value that starts at any seat, written from North."""
    seats = "NESW"
    first, hands = value.split(":", 1)
    hands = hands.split()
    shift = seats.index(first.strip().upper())
    return "N:" + " ".join(hands[(i - shift) % 4] for i in range(4))


def check_block_function():
    # RFC 8439, 2.3.2.
    key = bytes(range(32))
    nonce = bytes.fromhex("000000090000004a00000000")
    out = chacha20_block(key, 1, nonce)
    assert out[0] == 0xE4E7F110 and out[15] == 0x4E3C50A2, [hex(w) for w in out]


def check_document(path):
    text = open(path, encoding="utf-8").read()
    checked = 0
    for block in re.findall(r"```text\n(.*?)```", text, re.S):
        key = re.search(r"^Key: *([0-9a-f]{64})$", block, re.M)
        if not key:
            continue
        key = bytes.fromhex(key.group(1))
        public = re.search(r"^Public value: *(.*)$", block, re.M)
        public = public.group(1) if public else ""
        commitment = re.search(r"^Commitment: *([0-9a-f]{64})$", block, re.M)
        if commitment:
            assert hashlib.sha256(key).hexdigest() == commitment.group(1), "commitment"
        for number, value in re.findall(r"^Board (\d+): *(N:.*)$", block, re.M):
            expected = pbn(deal(key, int(number), public))
            assert value == expected, f"board {number}: document {value}, derived {expected}"
            checked += 1
    assert checked >= 6, f"only {checked} boards in the document's vectors"
    print(f"{checked} boards of the document's vectors derived alike")


def run(tarvo, folder, *words):
    done = subprocess.run([tarvo, "--data", folder, *words], capture_output=True, text=True,
                          env=dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config")))
    assert done.returncode == 0, f"{words}: {done.returncode} {done.stdout} {done.stderr}"
    return done.stdout


def exported_deals(tarvo, folder, event):
    path = run(tarvo, folder, "export", event, "--format", "pbn", "--folder", folder,
               "--replace").strip()
    text = open(path, encoding="latin-1").read()
    boards = [int(b) for b in re.findall(r'^\[Board "(\d+)"\]', text, re.M)]
    deals = re.findall(r'^\[Deal "([^"]*)"\]', text, re.M)
    assert len(boards) == len(deals) > 0
    return dict(zip(boards, map(north_first, deals)))


def check_program(tarvo):
    with tempfile.TemporaryDirectory() as folder:
        run(tarvo, folder, "files", "create")
        event = run(tarvo, folder, "event", "add", "Python check", "--category", "1",
                    "--boards", "36").strip()
        run(tarvo, folder, "prepare", event)
        seal = run(tarvo, folder, "seal", event, "--folder", folder).strip()
        commitment = re.search(r"^Commitment: *([0-9a-f]{64})$", open(seal).read(), re.M)
        for public in ("", "Draw of 07/12/2026: 4 17 23 31 38 45"):
            if public:
                run(tarvo, folder, "seal", event, "--folder", folder, "--public", public)
            deals = exported_deals(tarvo, folder, event)
            if not public:
                unrevealed = deals
        revealed = run(tarvo, folder, "reveal", event, "--folder", folder)
        key = bytes.fromhex(re.search(r"^Key: *([0-9a-f]{64})$", revealed, re.M).group(1))
        assert hashlib.sha256(key).hexdigest() == commitment.group(1), "commitment"
        for board, value in unrevealed.items():
            assert value == pbn(deal(key, board)), f"board {board}: {value}"
        for board, value in deals.items():
            assert value == pbn(deal(key, board, public)), f"board {board} with public value"
        print(f"{len(unrevealed) + len(deals)} boards of the program derived alike")


def main():
    check_block_function()
    check_document(sys.argv[1])
    if len(sys.argv) > 2:
        check_program(sys.argv[2])


if __name__ == "__main__":
    main()
