"""A kept catch seen in the cooler after a reload. A fish is caught as a player catches one, with
the page's real input: the tackle, the bait and the options chosen in the menu bar with the mouse,
line let out with Z, the hook set with Q, the fish fought with Q, A, Z and C, then lifted out with
left Ctrl held (the mouse's middle button winding, its wheel raising the rod) and kept with Space
on the catch screen. The game played is the one that shows the test its state
(kept_catch_page.cpp), so that the test strikes when the fish nibbles and lifts when it has tired;
it runs in a folder of the game's own site, of one origin with it, on the game's records. The
game's page, reloaded in the same browser, then has the catch in its restored records and draws it
in its cooler, where a new player's cooler was empty.

    KELVARA_KEPT_CATCH   the folder of the game that shows its state (tests/web/page/kept_catch.cmake)
"""
import os
import pathlib
import shutil
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_harness as h
import play_helpers as p

SHOWING_GAME = pathlib.Path(os.environ.get("KELVARA_KEPT_CATCH", "kept-catch")).resolve()
SHOWING_FOLDER = "kept-catch"

# The cooler's box, where the kept catches lie (records/catch_log.h), in the game's picture.
COOLER_BOX = (120, 60, 560, 243)

# The choices of a player who wants a fish soon, as the menu bar names them: the heaviest sinker
# lets line out quickest, the shrimp is a natural bait, the bites come most often and the hook sets
# surest; with the bait-lost events off, a fish that gets away leaves the bait on the hook. Each
# with what the game then holds.
CHOICES = [
    ("仕掛けの交換", "ガン玉６Ｂ", "sinker", 30006),
    ("エサの交換", "スジエビ", "bait", 10003),
    ("アタリ頻度", "５ (最多)", "atari_frequency", 5),
    ("ヒット確率", "５ (最高)", "hit_probability", 2),
    ("オプション", "\"エサ落ち\"や\"ハリス切れ\"の演出", "batelost_flag", 0),
]

# Where the bait waits for a bite: deep enough for the fish, clear of the bottom, where the hook
# could snag or pick up junk.
BITING_DEPTH = 2.5
CLEAR_OF_BOTTOM = 0.3

# The fight as a player holds it: the rod between these tilts, the line wound in while it is.
ROD_TOO_LOW = -3.0
ROD_TOO_HIGH = 2.0

# The region of the canvas kept in the page, as base64, and put back into another page.
_KEPT_OUT = """
const kept = window.keptRegions[arguments[0]];
let text = '';
for (let i = 0; i < kept.length; i += 0x8000) text += String.fromCharCode.apply(null, kept.subarray(i, i + 0x8000));
return btoa(text);
"""
_KEPT_IN = """
(window.keptRegions = window.keptRegions || {})[arguments[0]] =
    Uint8ClampedArray.from(atob(arguments[1]), (c) => c.charCodeAt(0));
"""


def state(browser):
    """What the game showing its state held after its last pass."""
    return browser.js("return window.gameState || null")


def after_passes(browser, count):
    """Waits until the game has run that many more passes: a key's press then reads as one."""
    start = state(browser)["pass"]
    h.wait_until(lambda: state(browser)["pass"] >= start + count, f"{count} passes of the game")


class Keyboard:
    """The keys a player holds down, and the ones tapped: one press read by one tick and its release
    by the next, so that each tap of Q or A is a wheel's notch."""

    def __init__(self, browser):
        self.browser = browser
        self.held = set()

    def hold_only(self, keys):
        wanted = set(keys)
        if wanted == self.held:
            return
        chain = ActionChains(self.browser.driver)
        for key in self.held - wanted:
            chain.key_up(key)
        for key in wanted - self.held:
            chain.key_down(key)
        chain.perform()
        self.held = wanted

    def tap(self, key):
        ActionChains(self.browser.driver).key_down(key).key_up(key).perform()
        after_passes(self.browser, 3)


class CtrlMouse(p.Mouse):
    """The mouse while left Ctrl is held: its events carry the Ctrl key, as a real mouse's do."""
    CTRL = 2  # DevTools' modifier bit

    def send(self, kind, **fields):
        super().send(kind, modifiers=self.CTRL, **fields)


class KeptCatch(h.PageTest):
    @classmethod
    def setUpClass(cls):
        # One origin, as one web host serves it: the game's site with the game showing its state in a
        # folder of it. The browser keeps the records per origin, so both play on the same.
        cls.root = pathlib.Path(tempfile.mkdtemp(prefix="kelvara-one-origin-"))
        for entry in h.SITE.iterdir():
            (cls.root / entry.name).symlink_to(entry)
        (cls.root / SHOWING_FOLDER).symlink_to(SHOWING_GAME)
        cls.server = h.Server(cls.root)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.root, True)

    # --- the game's page ---
    def cooler_shown(self, browser, what):
        """Opens the cooler from the menu bar and waits until its picture stands still."""
        p.keep(browser, "fishing", COOLER_BOX)
        browser.click_menu("クーラー", "クーラーの中を見る")
        p.wait_changed(browser, "fishing", COOLER_BOX, f"the cooler to open {what}")
        p.wait_settled(browser, p.WHOLE, f"the cooler {what} drawn")

    def canvas_size(self, browser):
        return browser.js("return [kelvaraPage.canvas.width, kelvaraPage.canvas.height]")

    # --- the catch, on the game that shows its state ---
    def choose_tackle(self, browser):
        for title, item, field, value in CHOICES:
            browser.click_menu(title, item)
            h.wait_until(lambda: state(browser)[field] == value, f"{item} chosen from {title}")

    def catch(self, browser, keyboard, mouse):
        """Plays until a fish is on the catch screen. A nibble can end before the hook takes, and a
        fish can slip off whatever the player does: then the bait goes down again for the next."""
        def caught():
            self.get_ready(keyboard)
            h.wait_until(lambda: state(browser)["strike_window"] == 1, "a nibble")
            if self.strike(keyboard) and self.tire(browser, keyboard) and self.land(browser, mouse):
                return True
            keyboard.hold_only(())
            return False
        h.wait_until(caught, "a fish caught", patience=2 * h.PATIENCE, every=0)

    def get_ready(self, keyboard):
        """The rod lowered to level with A, and the bait let down with Z. A fish that got away can
        leave the rod raised, where the notch that sets the hook would lift it past breaking the
        line."""
        browser = keyboard.browser
        while state(browser)["rod_angle"] > 0:
            keyboard.tap("a")

        def deep_enough():
            s = state(browser)
            return s["sinker_depth"] >= min(BITING_DEPTH, s["water_depth"] - CLEAR_OF_BOTTOM)
        if not deep_enough():
            p.hold(browser, "z", deep_enough, "the bait let down to the fish")
        self.assertLess(state(browser)["sinker_depth"], state(browser)["water_depth"], "the bait let down to the bottom")

    def strike(self, keyboard):
        """Q sets the hook while the fish holds the bait, A takes a notch that missed back."""
        browser = keyboard.browser
        while state(browser)["strike_window"] == 1:
            keyboard.tap("q")
            if state(browser)["hooked"] == 1:
                return True
            keyboard.tap("a")
        return state(browser)["hooked"] == 1

    def tire(self, browser, keyboard):
        """The fight: Q and Z when the fish pulls the rod down, A when it stands too high, C to wind
        the fish up to the surface while the rod is between. True once the fish has tired, False if
        it got away."""
        def fought():
            s = state(browser)
            if s["hooked"] != 1 or s["fight_state"] != 1:
                return True
            if s["rod_angle"] < ROD_TOO_LOW:
                keyboard.hold_only({"z"})
                keyboard.tap("q")
            elif s["rod_angle"] > ROD_TOO_HIGH:
                keyboard.hold_only(())
                keyboard.tap("a")
            else:
                keyboard.hold_only({"c"} if s["sinker_depth"] > 0 else ())
            return False
        h.wait_until(fought, "the fish to tire or get away", patience=2 * h.PATIENCE, every=0)
        keyboard.hold_only(())
        s = state(browser)
        return s["hooked"] == 1 and s["fight_state"] == 0

    def land(self, browser, mouse):
        """Left Ctrl held lifts the tired fish: the reel's middle button winds it out of the water
        and the wheel, turned forward briskly (its weight drags the rod down again), raises the rod
        until it is landed. The page hands the keys pressed with Ctrl to the browser, not to the
        game, so the mouse winds and tilts while Ctrl is down. True once the fish is on the catch
        screen, False if it got away."""
        def on_the_hook():
            return state(browser)["hooked"] == 1

        ActionChains(browser.driver).key_down(Keys.LEFT_CONTROL).perform()
        try:
            mouse.hold("middle", lambda: state(browser)["sinker_depth"] < 0 or not on_the_hook(),
                       "the fish lifted out of the water")

            def landed_or_lost():
                if state(browser)["catch_screen_open"] == 1 or not on_the_hook():
                    return True
                mouse.turn_wheel(2)
                after_passes(browser, 1)
                return False
            h.wait_until(landed_or_lost, "the fish landed", every=0)
        finally:
            ActionChains(browser.driver).key_up(Keys.LEFT_CONTROL).perform()
        return state(browser)["catch_screen_open"] == 1

    def test_a_kept_catch_is_in_the_cooler_after_a_reload(self):
        browser = self.browser()

        # A new player's cooler: empty.
        browser.open(self.server.url, language="ja")
        self.cooler_shown(browser, "empty")
        p.keep(browser, "empty cooler", COOLER_BOX)
        empty_cooler = browser.js(_KEPT_OUT, "empty cooler")
        canvas = self.canvas_size(browser)

        # A fish caught with the page's input, and kept.
        browser.open(f"{self.server.url}{SHOWING_FOLDER}/", language="ja")
        h.wait_until(lambda: state(browser), "the game's state shown")
        self.choose_tackle(browser)
        mouse = CtrlMouse(browser)
        keyboard = Keyboard(browser)
        self.catch(browser, keyboard, mouse)
        on_screen = state(browser)
        p.keys(browser, Keys.SPACE)
        h.wait_until(lambda: state(browser)["catch_screen_open"] == 0, "the catch kept")
        # Served without a service worker of its own, the game showing its state says so: that is
        # left behind with it.
        p.errors(browser)

        # The game's page, reloaded, has the catch in its records and in its cooler.
        browser.open(self.server.url, language="ja")
        log = browser.js("try { return window.kelvara.FS.readFile('/records/data.kvr', {encoding: 'utf8'}); }"
                         "catch (error) { return null; }")
        self.assertIsNotNone(log, "no catch log among the restored records")
        lines = log.split("\n")
        self.assertEqual(len(lines), 7, f"one record of six lines: {log!r}")
        self.assertEqual((int(lines[0]), int(lines[1])), (on_screen["hooked_species"], on_screen["catch_size"]),
                         f"the species and size kept: {log!r}")

        self.cooler_shown(browser, "with the catch")
        self.assertEqual(self.canvas_size(browser), canvas, "the canvas changed size")
        browser.js(_KEPT_IN, "empty cooler", empty_cooler)
        self.assertTrue(p.changed(browser, "empty cooler", COOLER_BOX), "the cooler is drawn empty")
        self.assertEqual(p.errors(browser), [], "the page reported errors")


if __name__ == "__main__":
    h.main()
