"""The page's web fonts hold every character the game draws. The faces are cut down to a few hundred
characters when the page is built; a text with one they lack would be drawn in whatever face the
browser falls back on, or as an empty box.

The texts come from the game itself: the Linux build's drawn_texts (tests/drawn_texts/) plays it,
shows every catch with every tackle and the cooler filling up, in Japanese and in English, and
writes each text the game passed to draw_text with the face it was drawn in. The characters a face
holds are read from the cmap of the web font the page's style sheet serves for that face.

    python3 font_coverage_test.py <site folder>

with KELVARA_DRAWN_TEXTS the drawn_texts program and KELVARA_LINUX_GAME the game folder it reads.
"""
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont  # python3-fonttools; woff2 through python3-brotli

SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "site").resolve()
LANGUAGES = {"ja": "Japanese", "en": "English"}
# Texts named for each missing character: enough to find where it comes from.
EXAMPLES = 5

FONT_FACE_RULE = re.compile(r"@font-face\s*\{([^}]*)\}")
FAMILY = re.compile(r"font-family\s*:\s*[\"']([^\"']+)[\"']")
SOURCE = re.compile(r"url\(\s*[\"']?([^\"')]+)[\"']?\s*\)")


def served_faces(site):
    """The web font the page serves for each face it names: family -> (file, code points it maps)."""
    faces = {}
    for rule in FONT_FACE_RULE.findall((site / "kelvara.css").read_text(encoding="utf-8")):
        family, source = FAMILY.search(rule), SOURCE.search(rule)
        if family and source:
            font = site / source.group(1)
            faces[family.group(1)] = (source.group(1), set(TTFont(font).getBestCmap()))
    return faces


def drawn_texts():
    """Every (language, face, text) the game draws, and the lines of the program's output that are
    no text the browser could show as it is (not UTF-8)."""
    program = os.environ.get("KELVARA_DRAWN_TEXTS", "")
    game = os.environ.get("KELVARA_LINUX_GAME", "")
    if not os.access(program, os.X_OK):
        raise AssertionError(f"no drawn_texts program at {program!r}: build it in the Linux build "
                             "(cmake --build build --target drawn_texts, with KELVARA_TESTS=ON)")
    with tempfile.TemporaryDirectory(prefix="kelvara-texts-") as folder:
        output = pathlib.Path(folder) / "texts.jsonl"
        run = subprocess.run([program, game, str(output)], capture_output=True, text=True)
        if run.returncode != 0:
            raise AssertionError(f"drawn_texts {game} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
        print(run.stdout, end="", file=sys.stderr)
        texts, garbled = [], []
        for line in output.read_bytes().splitlines():
            try:
                drawn = json.loads(line.decode("utf-8"))
            except UnicodeDecodeError:
                garbled.append(line)
                continue
            texts.append((drawn["language"], drawn["face"], drawn["text"]))
        return texts, garbled


class FontCoverage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.faces = served_faces(SITE)
        cls.texts, cls.garbled = drawn_texts()

    def test_every_text_is_utf8(self):
        self.assertEqual(self.garbled, [], "the game draws texts that are not UTF-8")

    def test_every_character_drawn_is_in_the_face_it_is_drawn_in(self):
        for language, name in LANGUAGES.items():
            with self.subTest(language=name):
                texts = [(face, text) for spoken, face, text in self.texts if spoken == language]
                self.assertTrue(texts, f"the game drew no text in {name}")
                # (face, character) -> the texts that have it
                lacking = {}
                unserved = {}
                for face, text in texts:
                    if face not in self.faces:
                        unserved.setdefault(face, []).append(text)
                        continue
                    cmap = self.faces[face][1]
                    for character in dict.fromkeys(text):
                        if ord(character) not in cmap:
                            lacking.setdefault((face, character), []).append(text)
                problems = [f"{face} is not served by the page (no @font-face in kelvara.css), "
                            f"yet {len(drawn)} texts are drawn in it: {examples(drawn)}"
                            for face, drawn in sorted(unserved.items())]
                problems += [f"{self.faces[face][0]} ({face}) lacks {character!r} U+{ord(character):04X}, "
                             f"drawn in {len(drawn)} texts: {examples(drawn)}"
                             for (face, character), drawn in sorted(lacking.items())]
                if problems:
                    self.fail(f"{name} texts the game draws with characters the page's fonts lack:\n  "
                              + "\n  ".join(problems))


def examples(texts):
    shown = ", ".join(repr(text) for text in texts[:EXAMPLES])
    return shown + (", ..." if len(texts) > EXAMPLES else "")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
