"""What the page tests that play the game share: parts of the game's picture kept and compared in
the page, where the reel is drawn, the mouse as the browser's own input takes it, keys pressed and
held as a keyboard does, the menu bar worked from the keyboard, the stand-in pad's buttons and
sticks, and a reload waited for.

A region is (x, y, width, height) in the game's 800 × 750 picture; the page shows that picture in
its canvas letterboxed at the canvas's own pixels, and the region is compared there.
"""
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_harness as h

# Parts of the harbour scene. Left alone, the scene stands still: only what the player does (or a
# fish) changes these.
FIELD = (0, 0, 800, 300)       # the sky the rod stands in
READOUT = (10, 85, 200, 45)    # the sinker's depth
WHOLE = (0, 0, 800, 750)

# The game's picture in the canvas: its scale, and where its top left corner is.
_LETTERBOX = """
const canvas = kelvaraPage.canvas;
const scale = Math.min(canvas.width / 800, canvas.height / 750);
const left = (canvas.width - 800 * scale) / 2, top = (canvas.height - 750 * scale) / 2;
"""
# The canvas's pixels of a region, kept in the page under a name, or compared with those kept.
_CANVAS_REGION = _LETTERBOX + """
const [x, y, w, hh] = arguments[1];
const x0 = Math.floor(left + x * scale), y0 = Math.floor(top + y * scale);
const pixels = kelvaraPage.context.getImageData(x0, y0, Math.max(1, Math.ceil(w * scale)),
                                                Math.max(1, Math.ceil(hh * scale))).data;
"""
_KEEP = _CANVAS_REGION + """
(window.keptRegions = window.keptRegions || {})[arguments[0]] = pixels.slice();
"""
_DIFFERING = _CANVAS_REGION + """
const kept = window.keptRegions[arguments[0]];
let differing = 0;
for (let i = 0; i < kept.length; i += 4)
  if (kept[i] !== pixels[i] || kept[i + 1] !== pixels[i + 1] || kept[i + 2] !== pixels[i + 2]) differing++;
return differing;
"""
# Where the reel's gold spool is drawn, as the middle of its pixels in the game's picture: it goes
# with the grip as the rod moves and turns. None while it is not drawn.
_REEL = _LETTERBOX + """
const pixels = kelvaraPage.context.getImageData(0, 0, canvas.width, canvas.height).data;
let n = 0, sx = 0, sy = 0;
for (let y = 0; y < canvas.height; y++)
  for (let x = Math.ceil(left + 300 * scale); x < canvas.width; x++) {
    const i = (y * canvas.width + x) * 4;
    if (pixels[i] > 180 && pixels[i + 1] > 140 && pixels[i + 2] < 90) { n++; sx += x; sy += y; }
  }
return n < 20 ? null : [(sx / n - left) / scale, (sy / n - top) / scale];
"""


def reel_at(browser):
    return browser.js(_REEL)


def keep(browser, name, region):
    browser.js(_KEEP, name, list(region))


def differing(browser, name, region):
    """How many of the region's pixels differ from those kept under the name."""
    return browser.js(_DIFFERING, name, list(region))


def changed(browser, name, region):
    return differing(browser, name, region) > 0


def wait_changed(browser, name, region, what):
    h.wait_until(lambda: changed(browser, name, region), what)


def wait_settled(browser, region, what, frames=8):
    """Waits until the region shows the same for `frames` frames in a row."""
    def settled():
        keep(browser, "settling", region)
        browser.wait_frames(frames)
        return not changed(browser, "settling", region)
    h.wait_until(settled, what)


def still_for(browser, name, region, frames):
    """The region stays as kept for that many frames of the game."""
    start = browser.frames()
    while browser.frames() < start + frames:
        if changed(browser, name, region):
            return False
        browser.wait_frames(1)
    return not changed(browser, name, region)


# --- the mouse ---
def point_at(browser, x, y):
    """Moves the pointer to that point of the game's picture."""
    canvas = browser.driver.find_element("css selector", "#screen")
    width, height = browser.js("const r = kelvaraPage.canvas.getBoundingClientRect(); return [r.width, r.height]")
    scale = min(width / 800, height / 750)
    ActionChains(browser.driver).move_to_element_with_offset(
        canvas, round((x - 400) * scale), round((y - 375) * scale)).perform()


class Mouse:
    """The mouse as the browser's own input takes it (DevTools' Input domain), over the canvas: a
    WebDriver action that lets go of the middle or the right button leaves the other one counted as
    held, and the page never hears that button go up. Positions are in the game's picture."""
    BITS = {"left": 1, "right": 2, "middle": 4}

    def __init__(self, browser, x=400, y=450):
        self.browser = browser
        self.held = 0
        self.move_to(x, y)

    def send(self, kind, **fields):
        self.browser.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": self.x, "y": self.y, "buttons": self.held, **fields})

    def move_to(self, x, y):
        left, top, width, height = self.browser.js(
            "const r = kelvaraPage.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
        scale = min(width / 800, height / 750)
        self.x = left + width / 2 + (x - 400) * scale
        self.y = top + height / 2 + (y - 375) * scale
        self.send("mouseMoved")

    def move_by(self, dx, dy):
        """By so many of the page's pixels."""
        self.x += dx
        self.y += dy
        self.send("mouseMoved")

    def press(self, button):
        self.held |= self.BITS[button]
        self.send("mousePressed", button=button, clickCount=1)

    def release(self, button):
        self.held &= ~self.BITS[button]
        self.send("mouseReleased", button=button, clickCount=1)

    def hold(self, button, until, what):
        """Holds the button ("left", "middle" or "right") down until the condition holds."""
        self.press(button)
        try:
            return h.wait_until(until, what)
        finally:
            self.release(button)

    def turn_wheel(self, notches):
        """Forward (away from the player) positive; a mouse's wheel, a notch an event."""
        for _ in range(abs(notches)):
            self.send("mouseWheel", deltaX=0, deltaY=-100 if notches > 0 else 100)


# --- the keyboard ---
def keys(browser, *sequence):
    """Keys pressed and let go, each in turn, as a player types them."""
    ActionChains(browser.driver).send_keys(*sequence).perform()


def hold(browser, key, until, what):
    """Holds the key down until the condition holds, then lets it go."""
    ActionChains(browser.driver).key_down(key).perform()
    try:
        return h.wait_until(until, what)
    finally:
        ActionChains(browser.driver).key_up(key).perform()


def choose_with_keys(browser, title, item=None, enter=Keys.RETURN):
    """F10 opens the menu bar; the arrows go to the entry and down to the item; Return (or the
    keypad's Enter, Keys.ENTER) chooses."""
    titles = browser.menu_titles()
    steps = [Keys.F10] + [Keys.ARROW_RIGHT] * titles.index(title)
    if item is not None:
        items = [text for text, _ in browser.menu_items()[title]]
        steps += [Keys.ARROW_DOWN] * (items.index(item) + 1)
    keys(browser, *steps, enter)


def marks(browser, title):
    """The items of a drop-down that carry a mark."""
    return [text for text, checked in browser.menu_items()[title] if checked]


def menu_open(browser):
    return browser.page("kelvaraPage.openEntry >= 0")


# --- the stand-in pad (the harness's PADS_STAND_IN): the standard mapping's buttons ---
A, B, X, Y, LB, RB, LT, RT, BACK, START = 0, 1, 2, 3, 4, 5, 6, 7, 8, 9
UP, DOWN, LEFT, RIGHT = 12, 13, 14, 15


class Pad:
    """One pad plugged into the stand-in, all let go."""

    def __init__(self, browser):
        self.browser = browser
        browser.js("window.standInPads = [{ buttons: Array(17).fill(false), axes: [0, 0, 0, 0] }]")
        browser.wait_frames(2)

    def button(self, index, value):
        """A button held (True, or a trigger's 0..1) or let go (False)."""
        self.browser.js("standInPads[0].buttons[arguments[0]] = arguments[1]", index, value)

    def axis(self, index, value):
        self.browser.js("standInPads[0].axes[arguments[0]] = arguments[1]", index, value)

    def press(self, index):
        """Held for a few frames, then let go for a few: the game reads its pads once a frame."""
        self.button(index, True)
        self.browser.wait_frames(3)
        self.button(index, False)
        self.browser.wait_frames(3)

    def choose(self, title, item):
        """Start opens the menu bar, the d-pad goes to the entry and down to the item, A chooses."""
        titles = self.browser.menu_titles()
        items = [text for text, _ in self.browser.menu_items()[title]]
        self.press(START)
        for _ in range(titles.index(title)):
            self.press(RIGHT)
        for _ in range(items.index(item) + 1):
            self.press(DOWN)
        self.press(A)

    def rumbles(self):
        """What the game asked of the pad's vibrationActuator: an effect's parameters, None a reset."""
        return self.browser.js("return window.standInRumbles")


# --- the page ---
def errors(browser):
    """What the page reported as errors in the browser's console since last asked. The icon the
    browser itself asks for a file of the site opened without the game (Browser.put_records opens
    one) is none of the page's."""
    return [entry["message"] for entry in browser.driver.get_log("browser")
            if entry["level"] == "SEVERE" and "/favicon.ico - " not in entry["message"]]


def notice(browser):
    """The notice shown over the page, as (text, button label, whether the button has the focus),
    or None."""
    return browser.js("""
        const notice = document.getElementById('notice');
        if (notice.hidden) return null;
        const button = notice.querySelector('button');
        return [notice.querySelector('p').textContent, button.textContent, document.activeElement === button];""")


def reloaded(browser, action, what):
    """Runs the action, which reloads the page, and waits until the game draws again."""
    browser.js("window.beforeReload = true")
    action()

    def drawing_again():
        try:
            return browser.js("return window.beforeReload !== true && !!window.kelvaraPage && kelvaraPage.frames >= 5")
        except WebDriverException:  # between the two pages
            return False
    h.wait_until(drawing_again, what)
