"""The pointer, the wheel and the buttons over the page: the page never scrolls, never opens its
context menu or the middle button's scrolling, and leaves the browser the keys the game does not
read; a touchpad's two-finger scroll, many small deltas, adds up to whole notches of the wheel."""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_harness as h
import play_helpers as p

# Every event of these kinds the page hears, as it reaches the window after the page's own handlers:
# its kind, its key or button, and whether the page took it from the browser.
WATCH = """
window.heard = [];
for (const kind of ['keydown', 'wheel', 'contextmenu', 'auxclick', 'pointerdown'])
  window.addEventListener(kind, (event) => heard.push([kind, event.code || String(event.button ?? ''),
                                                       event.defaultPrevented]));
"""

# (what is done, the event it makes, whether the page keeps the browser from acting on it)
KEYS = [
    (Keys.SPACE, ["keydown", "Space"], True),
    (Keys.ARROW_DOWN, ["keydown", "ArrowDown"], True),
    (Keys.ARROW_UP, ["keydown", "ArrowUp"], True),
    ("k", ["keydown", "KeyK"], False),
    (Keys.TAB, ["keydown", "Tab"], False),
]
# With the left Ctrl held (the lift), the play keys are still the game's; the others stay the browser's.
CHORDS = [
    ("x", [["keydown", "ControlLeft", True], ["keydown", "KeyX", True]]),
    ("q", [["keydown", "ControlLeft", True], ["keydown", "KeyQ", True]]),
    ("k", [["keydown", "ControlLeft", True], ["keydown", "KeyK", False]]),
]
BUTTONS = [
    ("right", [["pointerdown", "2", True], ["contextmenu", "2", True], ["auxclick", "2", True]]),
    ("middle", [["pointerdown", "1", True], ["auxclick", "1", True]]),
]


def scroll_offsets(browser):
    return browser.js("return [scrollX, scrollY, document.scrollingElement.scrollTop,"
                      " document.getElementById('stage').scrollTop]")


def touchpad(browser, pixels):
    """A two-finger scroll forward over the canvas, as the browser's own input makes one: small,
    precise deltas adding up to so many pixels."""
    left, top, width, height = browser.js(
        "const r = kelvaraPage.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
    browser.driver.execute_cdp_cmd("Input.synthesizeScrollGesture", {
        "x": left + width / 2, "y": top + height / 2, "yDistance": pixels, "gestureSourceType": "mouse",
        "speed": 800})


class Pointer(h.PageTest):
    def test_the_page_keeps_its_place(self):
        browser = self.browser()
        browser.open(self.server.url, language="ja", seed=4)
        browser.js(WATCH)
        mouse = p.Mouse(browser)
        for key, event, prevented in KEYS:
            with self.subTest(key=event[1]):
                browser.js("heard.length = 0")
                p.keys(browser, key)
                h.wait_until(lambda: browser.js("return heard.length"), f"{event[1]} heard")
                self.assertEqual(browser.js("return heard"), [[*event, prevented]])
        for key, events in CHORDS:
            with self.subTest(chord=f"Ctrl+{key}"):
                browser.js("heard.length = 0")
                ActionChains(browser.driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()
                h.wait_until(lambda: browser.js("return heard.length") >= 2, f"Ctrl+{key} heard")
                self.assertEqual(browser.js("return heard"), events)
        for button, events in BUTTONS:
            with self.subTest(button=button):
                browser.js("heard.length = 0")
                mouse.press(button)
                mouse.release(button)
                h.wait_until(lambda: len(browser.js("return heard")) >= len(events), f"the {button} button heard")
                self.assertEqual(browser.js("return heard"), events)
        with self.subTest(event="contextmenu from a script"):
            self.assertTrue(browser.js("""
                const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
                kelvaraPage.canvas.dispatchEvent(event);
                return event.defaultPrevented;"""))
        with self.subTest(event="wheel"):
            browser.js("heard.length = 0")
            mouse.turn_wheel(-3)
            touchpad(browser, -200)
            h.wait_until(lambda: len(browser.js("return heard")) >= 4, "the wheel heard")
            self.assertTrue(all(kind == "wheel" and prevented for kind, _, prevented in browser.js("return heard")),
                            browser.js("return heard"))
        self.assertEqual(scroll_offsets(browser), [0, 0, 0, 0])

    def test_a_touchpad_scroll_adds_up_to_notches(self):
        browser = self.browser()
        browser.open(self.server.url, language="ja", seed=4)
        browser.js("window.scrolled = 0; window.addEventListener('wheel', (e) => { scrolled -= e.deltaY; });")
        p.wait_settled(browser, p.WHOLE, "the harbour at rest")
        start = p.reel_at(browser)
        p.keep(browser, "before", p.FIELD)
        # A notch is a mouse wheel's step: 120 of a touchpad's pixels. Short of it, the rod stays;
        # the scroll that makes it up tilts the rod up.
        for pixels in (50, 50):
            touchpad(browser, pixels)
            self.assertTrue(p.still_for(browser, "before", p.FIELD, 20), f"the rod moved at {pixels} pixels")
        self.assertEqual(browser.js("return scrolled"), 100)
        touchpad(browser, 50)
        p.wait_changed(browser, "before", p.FIELD, "the rod to tilt")
        p.wait_settled(browser, p.FIELD, "the rod to come to rest")
        self.assertLess(p.reel_at(browser)[1], start[1] - 10, "the rod tilted down")


if __name__ == "__main__":
    h.main()
