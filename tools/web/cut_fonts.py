#!/usr/bin/python3
"""Cuts the game's two faces to the characters it can draw, as web fonts for the page.

The characters are every one in the game's texts, in both languages: the string literals of its
sources (the Japanese texts are written there) and its catalogues (the English ones), with printable
ASCII and its full-width forms, which numbers and names are made of.

    cut_fonts.py <output folder> <characters.txt> <source folder> <catalogue.po>... -- <face.ttf>...

Each face is written as <output folder>/<file name without .ttf>.woff2, and the characters cut to
into <characters.txt> (one line, UTF-8), which the tests read back.
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters_of(sources, catalogues):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))
    chars.update("　、。・「」『』（）ー〜…★◆●○×")
    for path in sorted(sources.rglob("*")):
        if path.suffix in (".cpp", ".h"):
            for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                chars.update(literal)
    for catalogue in catalogues:
        for literal in LITERAL.findall(pathlib.Path(catalogue).read_text(encoding="utf-8")):
            chars.update(literal)
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u3000"))


def main(argv):
    split = argv.index("--")
    output, listing, sources = pathlib.Path(argv[1]), pathlib.Path(argv[2]), pathlib.Path(argv[3])
    catalogues = argv[4:split]
    faces = argv[split + 1:]
    output.mkdir(parents=True, exist_ok=True)
    text = characters_of(sources, catalogues)
    for face in faces:
        options = subset.Options()
        options.flavor = "woff2"
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.hinting = True
        font = TTFont(face)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        font.flavor = "woff2"
        font.save(output / (pathlib.Path(face).stem + ".woff2"))
    listing.write_text(text + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
