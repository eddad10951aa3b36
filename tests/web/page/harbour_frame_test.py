"""The harbour drawn: the page's canvas in a known state is the frame the Linux build draws of the
same state (tests/page_frames/page_frame.cpp, the real program on the headless kit), pixel for pixel:
the pictures as the browser's decoders decode them, the painter's drawing compiled to WebAssembly.
Only text is drawn another way, by the browser's canvas in the web fonts where Linux has Pango, and
is held to Pango's within a tolerance measured here.

A state is the records the page restores before the game starts (its options file and catch log,
put into the page's database first), the dice's seed, the language and the number of frames shown,
with no input but a menu command. When a comparison fails, the frames of both sides and a picture of
their difference are written to a temporary folder named in the failure.
"""
import base64
import collections
import os
import pathlib
import shutil
import struct
import subprocess
import tempfile
import zlib

import page_harness as h

WIDTH, HEIGHT = 800, 750

# The Linux build's game folder, whose files the page is made of, and its program that draws the page's
# states (set by tests/web/page/CMakeLists.txt).
LINUX_GAME = pathlib.Path(os.environ.get("KELVARA_LINUX_GAME", "build/game")).resolve()
PAGE_FRAME = pathlib.Path(os.environ.get("KELVARA_PAGE_FRAME", LINUX_GAME.parent / "tests/page_frames/page_frame"))

OPEN_COOLER = 40045  # the menu command "クーラーの中を見る" (codes.h's command::open_cooler)
DAY, NIGHT_LAMP = 200001, 200004  # the fishing times "日中" and "夜(電灯あり)" as the options file keeps them


# --- frames ---

class Frame:
    """800 × 750 pixels, three bytes R, G, B each."""

    def __init__(self, rgb):
        assert len(rgb) == WIDTH * HEIGHT * 3, len(rgb)
        self.rgb = rgb

    def at(self, x, y):
        i = (y * WIDTH + x) * 3
        return self.rgb[i:i + 3]

    def differing(self, other):
        """Every (x, y) where the two frames differ."""
        out = []
        row_bytes = WIDTH * 3
        for y in range(HEIGHT):
            a = self.rgb[y * row_bytes:(y + 1) * row_bytes]
            b = other.rgb[y * row_bytes:(y + 1) * row_bytes]
            if a != b:
                out.extend((x, y) for x in range(WIDTH) if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3])
        return out

    def png(self, path):
        row_bytes = WIDTH * 3
        raw = b"".join(b"\0" + self.rgb[y * row_bytes:(y + 1) * row_bytes] for y in range(HEIGHT))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        pathlib.Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" +
                                       chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)) +
                                       chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def difference_picture(a, b, marked=()):
    """The first frame dimmed, each pixel where the second differs in red as bright as the difference,
    and the `marked` pixels (the text areas) in dark blue where they do not differ."""
    out = bytearray(x // 3 for x in a.rgb)
    for x, y in marked:
        i = (y * WIDTH + x) * 3
        out[i:i + 3] = bytes((0, 0, 96))
    for x, y in a.differing(b):
        i = (y * WIDTH + x) * 3
        d = max(abs(p - q) for p, q in zip(a.at(x, y), b.at(x, y)))
        out[i:i + 3] = bytes((128 + d // 2, 0, 0))
    return Frame(bytes(out))


def keep_pictures(name, pictures):
    """Writes {file stem: Frame} into a fresh temporary folder, which is returned."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix=f"kelvara-{name}-"))
    for stem, frame in pictures.items():
        frame.png(folder / f"{stem}.png")
    return folder


# --- the page's side ---

# The canvas's pixels with the number of frames shown, read in one turn of the page's event loop:
# the game's next pass cannot run in between.
GRAB = """
const canvas = kelvaraPage.canvas;
const data = kelvaraPage.context.getImageData(0, 0, canvas.width, canvas.height).data;
let text = "";
for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
return [kelvaraPage.frames, canvas.width, canvas.height, btoa(text)];"""


def fit_canvas(browser):
    """Sizes the window so that the canvas is 800 × 750 device pixels at scale 1: the game's back buffer
    shown 1:1, then waits for a frame shown at that size."""
    assert browser.js("return devicePixelRatio") == 1
    canvas = "document.getElementById('screen')"
    size = browser.driver.get_window_size()
    browser.driver.set_window_size(WIDTH, size["height"] + HEIGHT - browser.js(f"return {canvas}.height"))
    h.wait_until(lambda: browser.js(f"return [{canvas}.width, {canvas}.height]") == [WIDTH, HEIGHT],
                 "a canvas of 800 × 750")
    browser.wait_frames(2)


def grab(browser):
    """(frames shown, the canvas as a Frame). The canvas then shows the frame of pass frames + 1: a
    pass puts its frame on the canvas, then waits for the page's next frame, which counts it."""
    frames, width, height, data = browser.js(GRAB)
    assert (width, height) == (WIDTH, HEIGHT), (width, height)
    rgba = base64.b64decode(data)
    rgb = bytearray(WIDTH * HEIGHT * 3)
    for channel in range(3):
        rgb[channel::3] = rgba[channel::4]
    return frames, Frame(bytes(rgb))


# --- the Linux side ---

# A line of text the Linux build painted: its ink from (x0, y0) to before (x1, y1), in the font's
# size and thickness as the game set them.
TextLine = collections.namedtuple("TextLine", "x0 y0 x1 y1 size thickness text")


def linux_frame(files, seed, language, passes, menu=(), without_text=False):
    """(the Frame after that pass, [TextLine] of the lines of text painted)."""
    with tempfile.TemporaryDirectory(prefix="kelvara-records-") as records:
        for path, text in files.items():
            (pathlib.Path(records) / path).write_text(text, encoding="utf-8")
        frame, texts = pathlib.Path(records) / "frame.ppm", pathlib.Path(records) / "texts.txt"
        command = [str(PAGE_FRAME), "--game", str(LINUX_GAME), "--records", records, "--seed", str(seed),
                   "--language", language, "--passes", str(passes), "--frame", str(frame), "--texts", str(texts)]
        for at, item in menu:
            command += ["--menu", f"{at}:{item}"]
        if without_text:
            command.append("--without-text")
        subprocess.run(command, check=True)
        *header, rgb = frame.read_bytes().split(b"\n", 3)
        assert header == [b"P6", b"800 750", b"255"], header
        lines = []
        for line in texts.read_text(encoding="utf-8").splitlines():
            *numbers, text = line.split(" ", 6)
            lines.append(TextLine(*map(int, numbers), text))
        return Frame(rgb), lines


def options_file(fishing_time, depth="7.5"):
    """The options file of a player who chose a fishing time, the harbour's water depth known."""
    return {"kelvara.ini": f"[FishingPoint]\nbackground_effect={fishing_time}\n[Suishin]\nsea.jpg={depth}\n"}


# --- text ---

# How far around a line's ink on Linux the page's ink of that line may lie: the page places a line
# within a pixel of Pango's place, and the page's synthetic bold reaches half a pixel further left
# and down than FreeType's (measured: never more than one pixel past Linux's ink).
TEXT_REACH = 2


def text_areas(lines):
    """{(x, y): index of the line} for the pixels of each line's area: its ink on Linux grown by
    TEXT_REACH, each pixel given to the line whose ink is nearest (the cooler's count lines are 20
    pixels apart and their areas touch)."""
    def distance(line, x, y):
        return max(line.x0 - x, 0, x - (line.x1 - 1)) + max(line.y0 - y, 0, y - (line.y1 - 1))
    areas = {}
    for line in lines:
        for y in range(max(0, line.y0 - TEXT_REACH), min(HEIGHT, line.y1 + TEXT_REACH)):
            for x in range(max(0, line.x0 - TEXT_REACH), min(WIDTH, line.x1 + TEXT_REACH)):
                if (x, y) not in areas:
                    areas[(x, y)] = min(range(len(lines)), key=lambda i: distance(lines[i], x, y))
    return areas


def ink(text, bare, pixels):
    """{(x, y): how much the white text brightened the pixel, 0..255} over `pixels`."""
    out = {}
    for x, y in pixels:
        v = max(max(a - b for a, b in zip(text.at(x, y), bare.at(x, y))), 0)
        if v:
            out[(x, y)] = v
    return out


def bold_lean(line):
    """Where the centre of a line's ink lies on Linux from where the page's lies, by the bolds alone.
    Fontconfig has Pango thicken a regular face from weight 700 on (thickness 7), and FreeType
    thickens each glyph by a 24th of the size to the right and up only; the canvas thickens its
    glyphs on both sides, which leaves their centre where it was."""
    lean = line.size / 48 if line.thickness >= 7 else 0
    return lean, -lean


def measure_line(line, pixels, page_ink, linux_ink):
    """How the page's ink of one line stands to Linux's, over the line's pixels:
    place       the page's centre of ink less Linux's (x, y), in pixels, the bolds' lean taken out;
    shift       the whole-pixel shift of the page's ink that matches Linux's best;
    difference  at that shift, the ink that differs as a share of Linux's ink (0 the same, 2 none in
                common);
    amount      the page's ink as a share of Linux's (how bold)."""
    def total(ink_of):
        return sum(ink_of.get(p, 0) for p in pixels)

    def centre(ink_of):
        weight = total(ink_of)
        return (sum(ink_of.get(p, 0) * p[0] for p in pixels) / weight,
                sum(ink_of.get(p, 0) * p[1] for p in pixels) / weight)
    linux_total, page_total = total(linux_ink), total(page_ink)
    if not linux_total or not page_total:
        return {"place": (99, 99), "shift": (99, 99), "difference": 2.0, "amount": page_total / max(linux_total, 1)}
    (px, py), (lx, ly), (bx, by) = centre(page_ink), centre(linux_ink), bold_lean(line)
    shifts = [(dx, dy) for dy in range(-2, 3) for dx in range(-2, 3)]
    misses = {s: sum(abs(page_ink.get((x + s[0], y + s[1]), 0) - linux_ink.get((x, y), 0)) for x, y in pixels)
              for s in shifts}
    shift = min(shifts, key=lambda s: (misses[s], abs(s[0]) + abs(s[1])))
    return {"place": (px - lx + bx, py - ly + by), "shift": shift, "difference": misses[shift] / linux_total,
            "amount": page_total / linux_total}


# The cooler's catch log: a dozen catches lying turned and mirrored in the cooler, two columns of
# count lines and the biggest catch under them. A record: species, cm, x, y in the box, angle, mirrored.
COOLER_LOG = [
    (50004, 34, 40, 60, 0.00, 0), (50006, 28, 300, 20, 1.57, 1), (50001, 18, 450, 150, 4.71, 0),
    (50002, 15, 120, 180, 3.14, 0), (50007, 22, 200, 100, 0.52, 1), (50008, 30, 350, 120, 5.50, 0),
    (50009, 40, 10, 10, 0.10, 0), (50010, 45, 100, 200, 6.00, 1), (50011, 9, 500, 30, 2.00, 0),
    (50014, 20, 250, 60, 1.00, 0), (50016, 17, 400, 190, 2.50, 1), (50018, 52, 30, 120, 0.30, 0),
]
COOLER = {**options_file(DAY),
          "data.kvr": "".join(f"{s}\n{cm}\n{x}\n{y}\n{a:.2f}\n{m}\n" for s, cm, x, y, a, m in COOLER_LOG)}

# What the page's text may differ by from Pango's, line by line, from the measurements of both
# languages: every line of the cooler, headings and the biggest catch in 25-pixel faces, count lines
# in 20-pixel Mincho, all of them bold. (Tried once against faults put into the page's text: every
# line drawn a pixel right, left or down, in the other face, in the regular weight or a pixel
# smaller; each fails several lines in both languages.)
# - place across: the page places a line within a pixel of Pango's place. Measured, the bolds' lean
#   taken out, -0.74 to +0.32 px: what is left is how the two bolds come out on each glyph's stems
#   (the canvas strokes the outline, FreeType moves its points), most on lines of many upright
#   stems ("Mullet  1", "カサゴ　1"). A line drawn a pixel off measures up to 1.7.
# - place down: measured -0.13 to +0.05 px. The canvas's baseline is the face's ascent rounded to a
#   whole pixel (18 where Pango has 17.6 at 20 pixels), which both sides' hinting, snapping the
#   glyphs' horizontal edges to whole pixels, takes up. A line drawn a pixel lower measures 0.7 to 1.
# - difference: the glyphs' edges differ by the two bolds and the two rasterisers' sampling: measured
#   0.28 to 0.44 of the ink at the best shift (the other face 0.39 to 0.64, a pixel smaller 0.4 to 1.1).
# - amount: the two bolds thicken about as much: measured 0.96 to 1.02 (the regular weight 0.56 to
#   0.65, the other face 0.77 to 1.28, a pixel smaller 0.84 to 0.93).
TEXT_TOLERANCE = {"across": 1.0, "down": 0.5, "difference": 0.5, "amount": (0.93, 1.07)}


def line_within_tolerance(m):
    return (abs(m["place"][0]) <= TEXT_TOLERANCE["across"] and abs(m["place"][1]) <= TEXT_TOLERANCE["down"] and
            m["difference"] <= TEXT_TOLERANCE["difference"] and
            TEXT_TOLERANCE["amount"][0] <= m["amount"] <= TEXT_TOLERANCE["amount"][1])


def measurement_table(lines, measured):
    return "\n".join(f"  {'ok ' if line_within_tolerance(m) else 'BAD'} {line.text!r:28} {line.size} px: place "
                     f"({m['place'][0]:+.2f}, {m['place'][1]:+.2f}) shift {m['shift']} "
                     f"difference {m['difference']:.2f} amount {m['amount']:.2f}"
                     for line, m in zip(lines, measured))


class Harbour(h.PageTest):
    def setUp(self):
        super().setUp()
        self.assertTrue(PAGE_FRAME.is_file(),
                        f"no {PAGE_FRAME}: the Linux build draws the frames compared here "
                        f"(cmake --build {LINUX_GAME.parent} --target page_frame, with KELVARA_TESTS=ON)")

    def page(self, files, language, seed):
        """The page on a profile of its own, its records `files`, with the canvas at 800 × 750."""
        profile = tempfile.mkdtemp(prefix="kelvara-profile-")
        self.addCleanup(shutil.rmtree, profile, True)
        browser = self.browser(profile, width=WIDTH, height=HEIGHT + 100)
        browser.put_records(self.server.url, files)
        browser.open(self.server.url, language=language, seed=seed)
        fit_canvas(browser)
        return browser

    def assertSameFrame(self, name, page, linux, what):
        differing = page.differing(linux)
        if differing:
            xs, ys = [x for x, _ in differing], [y for _, y in differing]
            folder = keep_pictures(name, {"page": page, "linux": linux,
                                          "difference": difference_picture(linux, page)})
            self.fail(f"{what}: {len(differing)} pixels differ, within x {min(xs)}..{max(xs)}, "
                      f"y {min(ys)}..{max(ys)}, first {differing[:8]}; the frames are in {folder}")

    # The fishing frame has no text: every pixel is the Linux build's. At the frame taken, each seed
    # has a school of fish crossing the water, which moves every tick, so the frame also pins the
    # pass it was drawn in: seed 39's crosses by day from frame 60 to 514, seed 116's under the lamp
    # from 108 to 604, seconds more than a frame grabbed late can take.
    HARBOURS = [
        # name                     language  fishing time  seed  frames at least
        ("harbour-by-day",         "ja",     DAY,          39,   120),
        ("harbour-lamp-at-night",  "en",     NIGHT_LAMP,   116,  200),
    ]

    def test_the_harbour_is_the_linux_builds_frame(self):
        for name, language, fishing_time, seed, frames in self.HARBOURS:
            with self.subTest(name):
                files = options_file(fishing_time)
                browser = self.page(files, language, seed)
                h.wait_until(lambda: browser.frames() >= frames, f"{frames} frames")
                shown, page = grab(browser)
                browser.quit()
                linux, _ = linux_frame(files, seed, language, shown + 1)
                before, _ = linux_frame(files, seed, language, shown)
                self.assertNotEqual(linux.rgb, before.rgb, "nothing moves at the frame taken: it pins no pass")
                self.assertSameFrame(name, page, linux, f"frame {shown + 1} of seed {seed} in {language}")

    def cooler(self, language, without_text=False):
        browser = self.page(COOLER, language, 1)
        if without_text:
            # The canvas rasterises no text, as page_frame --without-text draws: the rest of the frame
            # can be compared under the text too.
            browser.js("kelvaraPage.rasteriseText = () => null")
        titles = browser.menu_titles()
        browser.click_menu(titles[1], browser.menu_items()[titles[1]][0][0])  # the cooler, look inside
        browser.wait_frames(5)  # the command runs between two passes, and the next one draws the cooler
        _, frame = grab(browser)
        browser.quit()
        return frame

    def test_the_coolers_text_is_pangos_within_the_measured_tolerance(self):
        for language in ("ja", "en"):
            with self.subTest(language=language):
                menu = [(1, OPEN_COOLER)]
                linux_bare, _ = linux_frame(COOLER, 1, language, 3, menu, without_text=True)
                linux_text, lines = linux_frame(COOLER, 1, language, 3, menu)
                self.assertEqual(len(lines), 4 + len(COOLER_LOG))  # the headings, the biggest, a species a catch
                page_bare = self.cooler(language, without_text=True)
                self.assertSameFrame(f"cooler-{language}-without-text", page_bare, linux_bare,
                                     f"the cooler without its text in {language}")
                page_text = self.cooler(language)

                areas = text_areas(lines)
                outside = [p for p in page_text.differing(linux_text) if p not in areas]
                pixels_of = [[] for _ in lines]
                for p, i in areas.items():
                    pixels_of[i].append(p)
                # Under the text both sides have the same frame (compared above without the text).
                page_ink, linux_ink = ink(page_text, linux_bare, areas), ink(linux_text, linux_bare, areas)
                measured = [measure_line(line, pixels, page_ink, linux_ink) for line, pixels in zip(lines, pixels_of)]
                if outside or not all(map(line_within_tolerance, measured)):
                    folder = keep_pictures(f"cooler-{language}", {
                        "page": page_text, "linux": linux_text,
                        "difference": difference_picture(linux_text, page_text, areas)})
                    self.fail(f"the cooler's text in {language}: {len(outside)} pixels differ outside the "
                              f"text (first {outside[:8]}), and line by line:\n"
                              f"{measurement_table(lines, measured)}\nthe frames are in {folder}")


if __name__ == "__main__":
    h.main()
