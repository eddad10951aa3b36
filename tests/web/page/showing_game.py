"""The game that shows the test its state (kept_catch_page.cpp), as the page tests that play it share
it: served in a folder of the game's own site, of one origin with it, so that both play on the same
records; its state read after every pass; and a fish caught on it as a player catches one, with the
page's real input: the tackle, the bait and the options chosen in the menu bar with the mouse, line
let out with Z, the hook set with Q, the fish fought with Q, A, Z and C, then lifted out with left
Ctrl held (the mouse's middle button winding, its wheel raising the rod).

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


def state(browser):
    """What the game showing its state held after its last pass."""
    return browser.js("return window.gameState || null")


def after_passes(browser, count):
    """Waits until the game has run that many more passes: a key's press then reads as one."""
    start = state(browser)["pass"]
    h.wait_until(lambda: state(browser)["pass"] >= start + count, f"{count} passes of the game")


def wait_state(browser, what, **fields):
    """Waits until the state shows all those fields so, and returns it."""
    def showing():
        s = state(browser)
        return s if s and all(s[k] == v for k, v in fields.items()) else None
    return h.wait_until(showing, what)


class OneOriginTest(h.PageTest):
    """One origin, as one web host serves it: the game's site with the game showing its state in a
    folder of it. The browser keeps the records per origin, so both play on the same."""
    showing_url = None

    @classmethod
    def setUpClass(cls):
        cls.root = pathlib.Path(tempfile.mkdtemp(prefix="kelvara-one-origin-"))
        for entry in h.SITE.iterdir():
            (cls.root / entry.name).symlink_to(entry)
        (cls.root / SHOWING_FOLDER).symlink_to(SHOWING_GAME)
        cls.server = h.Server(cls.root)
        cls.showing_url = f"{cls.server.url}{SHOWING_FOLDER}/"

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.root, True)

    def open_showing_game(self, browser, language="ja"):
        browser.open(self.showing_url, language=language)
        h.wait_until(lambda: state(browser), "the game's state shown")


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


class Angler:
    """A player on the game showing its state, after a fish."""

    def __init__(self, browser):
        self.browser = browser
        self.keyboard = Keyboard(browser)
        self.mouse = None

    def choose_tackle(self):
        for title, item, field, value in CHOICES:
            self.browser.click_menu(title, item)
            wait_state(self.browser, f"{item} chosen from {title}", **{field: value})

    def catch(self):
        """Plays until a fish is on the catch screen, and returns the state then. A nibble can end
        before the hook takes, and a fish can slip off whatever the player does: then the bait goes
        down again for the next."""
        browser = self.browser
        if self.mouse is None:
            self.mouse = CtrlMouse(browser)

        def caught():
            self.get_ready()
            wait_state(browser, "a nibble", strike_window=1)
            if self.strike() and self.tire() and self.land():
                return True
            self.keyboard.hold_only(())
            return False
        h.wait_until(caught, "a fish caught", patience=2 * h.PATIENCE, every=0)
        return state(browser)

    def get_ready(self):
        """The rod lowered to level with A, and the bait let down with Z. A fish that got away can
        leave the rod raised, where the notch that sets the hook would lift it past breaking the
        line."""
        browser = self.browser
        while state(browser)["rod_angle"] > 0:
            self.keyboard.tap("a")

        def deep_enough():
            s = state(browser)
            return s["sinker_depth"] >= min(BITING_DEPTH, s["water_depth"] - CLEAR_OF_BOTTOM)
        if not deep_enough():
            p.hold(browser, "z", deep_enough, "the bait let down to the fish")
        s = state(browser)
        if not s["sinker_depth"] < s["water_depth"]:
            raise AssertionError(f"the bait let down to the bottom: {s}")

    def strike(self):
        """Q sets the hook while the fish holds the bait, A takes a notch that missed back."""
        browser = self.browser
        while state(browser)["strike_window"] == 1:
            self.keyboard.tap("q")
            if state(browser)["hooked"] == 1:
                return True
            self.keyboard.tap("a")
        return state(browser)["hooked"] == 1

    def tire(self):
        """The fight: Q and Z when the fish pulls the rod down, A when it stands too high, C to wind
        the fish up to the surface while the rod is between. True once the fish has tired, False if
        it got away."""
        browser, keyboard = self.browser, self.keyboard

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

    def land(self):
        """Left Ctrl held lifts the tired fish: the reel's middle button winds it out of the water
        and the wheel, turned forward briskly (its weight drags the rod down again), raises the rod
        until it is landed. The page hands the keys pressed with Ctrl to the browser, not to the
        game, so the mouse winds and tilts while Ctrl is down. True once the fish is on the catch
        screen, False if it got away."""
        browser, mouse = self.browser, self.mouse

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

    def keep(self):
        """Space on the catch screen keeps the catch."""
        p.keys(self.browser, Keys.SPACE)
        wait_state(self.browser, "the catch kept", catch_screen_open=0)
