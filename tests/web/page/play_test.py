"""The game played in the page with each of a player's three hands: the mouse, the keyboard alone
and a pad (the stand-in). Each moves the grip each way (the reel goes with it), tilts the rod up and
down a notch, lets line out (the sinker's readout changes) and winds it in slowly and fast (the
readout comes back to where it stood with the rig wound up)."""
import shutil
import tempfile

from selenium.webdriver.common.keys import Keys

import page_harness as h
import play_helpers as p


class Keyboard:
    """Alone: the arrows move the grip, Q and A tilt, Z lets out, X winds slowly and C fast."""
    ARROWS = {(-1, 0): Keys.ARROW_LEFT, (1, 0): Keys.ARROW_RIGHT, (0, -1): Keys.ARROW_UP, (0, 1): Keys.ARROW_DOWN}
    REEL = {"let out": "z", "wind slowly": "x", "wind fast": "c"}

    def __init__(self, browser):
        self.browser = browser

    def move_grip(self, way, until, what):
        p.hold(self.browser, self.ARROWS[way], until, what)

    def tilt(self, way, until, what):
        p.keys(self.browser, "q" if way > 0 else "a")
        h.wait_until(until, what)

    def work_reel(self, control, until, what):
        p.hold(self.browser, self.REEL[control], until, what)


class Mouse:
    """The pointer's motion moves the grip, the wheel tilts, the left button lets out, the middle
    winds slowly and the right fast."""
    REEL = {"let out": "left", "wind slowly": "middle", "wind fast": "right"}

    def __init__(self, browser):
        self.mouse = p.Mouse(browser)

    def move_grip(self, way, until, what):
        def moved():
            self.mouse.move_by(4 * way[0], 4 * way[1])
            return until()
        h.wait_until(moved, what)

    def tilt(self, way, until, what):
        self.mouse.turn_wheel(way)
        h.wait_until(until, what)

    def work_reel(self, control, until, what):
        self.mouse.hold(self.REEL[control], until, what)


class Pad:
    """The left stick moves the grip, the right stick tilts, the left trigger lets out, the right
    shoulder winds slowly and the right trigger fast."""
    REEL = {"let out": (p.LT, 1.0), "wind slowly": (p.RB, True), "wind fast": (p.RT, 1.0)}

    def __init__(self, browser):
        self.pad = p.Pad(browser)

    def held(self, set_to, let_go, until, what):
        set_to()
        try:
            h.wait_until(until, what)
        finally:
            let_go()

    def move_grip(self, way, until, what):
        axis = 0 if way[0] else 1
        self.held(lambda: self.pad.axis(axis, way[axis]), lambda: self.pad.axis(axis, 0), until, what)

    def tilt(self, way, until, what):
        # Pushed forward, the stick's y is negative.
        self.held(lambda: self.pad.axis(3, -way), lambda: self.pad.axis(3, 0), until, what)

    def work_reel(self, control, until, what):
        button, value = self.REEL[control]
        self.held(lambda: self.pad.button(button, value), lambda: self.pad.button(button, False), until, what)


HANDS = [("mouse", Mouse, {}), ("keyboard", Keyboard, {}), ("pad", Pad, {"pads_stand_in": True})]
# Each way the grip is moved, in the order that brings it back.
WAYS = [("left", (-1, 0)), ("up", (0, -1)), ("right", (1, 0)), ("down", (0, 1))]


class Playing(h.PageTest):
    def fresh_profile(self):
        profile = tempfile.mkdtemp(prefix="kelvara-profile-")
        self.addCleanup(shutil.rmtree, profile, True)
        return profile

    def test_each_hand_plays(self):
        for name, Hand, options in HANDS:
            with self.subTest(hand=name):
                browser = self.browser(profile=self.fresh_profile(), **options)
                browser.open(self.server.url, language="ja", seed=3)
                hand = Hand(browser)
                p.wait_settled(browser, p.WHOLE, "the harbour at rest")

                for way_name, way in WAYS:
                    start = p.reel_at(browser)
                    self.assertIsNotNone(start, "no reel drawn")

                    def moved_that_way():
                        now = p.reel_at(browser)
                        return now and (now[0] - start[0]) * way[0] + (now[1] - start[1]) * way[1] >= 2
                    hand.move_grip(way, moved_that_way, f"the grip to move {way_name}")
                    p.wait_settled(browser, p.WHOLE, "the grip to come to rest")

                # Tilted up, the rod turns the reel up; tilted down, it comes back.
                for way, what in ((1, "up"), (-1, "down")):
                    start = p.reel_at(browser)
                    hand.tilt(way, lambda: (start[1] - p.reel_at(browser)[1]) * way >= 10,
                              f"the rod to tilt {what}")
                    p.wait_settled(browser, p.WHOLE, "the rod to come to rest")

                # The rig wound up shows one depth; line let out shows another, wound in the first again.
                p.keep(browser, "wound up", p.READOUT)
                for wind in ("wind slowly", "wind fast"):
                    p.keep(browser, "before", p.READOUT)
                    hand.work_reel("let out", lambda: p.changed(browser, "before", p.READOUT),
                                   "the sinker to go down")
                    hand.work_reel(wind, lambda: not p.changed(browser, "wound up", p.READOUT),
                                   f"the reel to {wind} the rig up")
                self.assertEqual(p.errors(browser), [], "the page reported errors")
                browser.quit()


if __name__ == "__main__":
    h.main()
