"""The page under test: the built site served on 127.0.0.1, opened in Debian's headless Chromium
through WebDriver, with helpers to wait on the game, read the page and give it input.

A test file is a unittest module run as `python3 <file> <site folder>`; each test case gets a
browser of its own, with a profile of its own (so its records are its own) unless it asks to share.
"""
import base64
import contextlib
import functools
import http.server
import io
import os
import pathlib
import shutil
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

SITE = pathlib.Path(os.environ.get("KELVARA_SITE", sys.argv[1] if len(sys.argv) > 1 else "site")).resolve()
CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"

# Long enough for a loaded machine (on two cores beside every other build of ./test.sh the page may
# show a few frames a second); every wait polls for its condition and ends as soon as it holds, so a
# passing run never waits for it.
PATIENCE = float(os.environ.get("KELVARA_PAGE_PATIENCE", "240"))


class Server:
    """The site served as a static web host serves it, on a free port of 127.0.0.1."""

    def __init__(self, folder=SITE):
        sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "web"))
        import serve  # the same server as scripts/web.sh --serve
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                     functools.partial(serve.Handler, directory=str(folder)))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def wait_until(condition, what, patience=PATIENCE, every=0.05):
    """Polls condition() until it gives a true value, which is returned; fails naming `what`."""
    deadline = time.monotonic() + patience
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {patience:.0f} s for {what}")
        time.sleep(every)


class Browser:
    """One headless Chromium on a profile folder (its IndexedDB, its service worker)."""

    def __init__(self, profile, width=800, height=800, scale=1.0, pads_stand_in=False):
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--mute-audio",
                         "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={profile}",
                         f"--window-size={width},{height}", f"--force-device-scale-factor={scale}",
                         "--disable-background-timer-throttling", "--disable-renderer-backgrounding"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(DRIVER), options=options)
        self.driver.set_script_timeout(PATIENCE)
        if pads_stand_in:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PADS_STAND_IN})

    def quit(self):
        with contextlib.suppress(Exception):
            self.driver.quit()

    # --- the page ---
    def open(self, url, language=None, seed=None, wait_for_game=True):
        query = "&".join(f"{k}={v}" for k, v in (("lang", language), ("seed", seed)) if v is not None)
        self.driver.get(url + ("index.html?" + query if query else ""))
        if wait_for_game:
            self.wait_frames(5)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def page(self, expression):
        return self.js(f"return window.kelvaraPage && ({expression})")

    def frames(self):
        return self.page("kelvaraPage.frames") or 0

    def wait_frames(self, count):
        """Waits for `count` more frames shown."""
        start = self.frames()
        wait_until(lambda: self.frames() >= start + count, f"{count} frames of the game")

    def frame_png(self):
        data = self.page("kelvaraPage.frameImage()")
        return base64.b64decode(data.split(",", 1)[1])

    def menu_titles(self):
        return self.js("return [...document.querySelectorAll('#menubar .title')].map(e => e.firstChild.textContent)")

    def menu_items(self):
        """{ title: [(item text, checked)] } as the page shows them."""
        return self.js("""
            const out = {};
            for (const title of document.querySelectorAll('#menubar .title'))
              out[title.firstChild.textContent] = [...title.querySelectorAll('.item')].map(
                  e => [e.textContent, e.getAttribute('aria-checked') === 'true']);
            return out;""")

    def click_menu(self, title, item=None):
        """Chooses a menu entry, or an item of its drop-down, with the mouse."""
        titles = self.driver.find_elements("css selector", "#menubar .title")
        target = next(t for t in titles if t.text.split("\n")[0] == title)
        ActionChains(self.driver).move_to_element(target).click_and_hold().release().perform()
        if item is not None:
            element = next(e for e in target.find_elements("css selector", ".item") if e.text == item)
            ActionChains(self.driver).move_to_element(element).click_and_hold().release().perform()

    def message(self):
        """The message box open now: (caption, text, [button labels]), or None."""
        return self.js("""
            const box = document.querySelector('.box');
            if (!box) return null;
            return [box.querySelector('.caption').textContent, box.querySelector('.text').textContent,
                    [...box.querySelectorAll('button')].map(b => b.textContent)];""")

    def answer_message(self, label):
        self.js("[...document.querySelectorAll('.box button')].find(b => b.textContent === arguments[0]).click()",
                label)

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    # --- the records and the files handed to the player ---
    def put_records(self, url, files):
        """Puts {path under /records/: text} into the page's database before the game at `url` is
        opened, as records a player kept before."""
        self.driver.get(url + "LICENSE.txt")  # the page's origin, without the game
        result = self.driver.execute_async_script(_PUT_RECORDS, files)
        assert result is True, result

    def record(self, name):
        """The text of a file of the records as the game's file system holds it now (after a load,
        as the page restored it from its database), or None when there is none."""
        return self.js("try { return window.kelvara.FS.readFile('/records/' + arguments[0], {encoding: 'utf8'}); }"
                       "catch (error) { return null; }", name)

    def download_to(self, folder):
        """What the page offers as a download is saved into the folder, under the name offered."""
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(folder)})


_PUT_RECORDS = """
const files = arguments[0], done = arguments[arguments.length - 1];
const request = indexedDB.open("kelvara", 1);
request.onupgradeneeded = () => request.result.createObjectStore("files");
request.onerror = () => done(String(request.error));
request.onsuccess = () => {
  const db = request.result, transaction = db.transaction("files", "readwrite");
  for (const [path, text] of Object.entries(files))
    transaction.objectStore("files").put(new TextEncoder().encode(text).buffer, path);
  transaction.oncomplete = () => { db.close(); done(true); };
  transaction.onerror = transaction.onabort = () => done(String(transaction.error));
};"""


def downloaded(folder, name):
    """The bytes of a download once the browser has saved it whole (it writes under another name
    until then), or None."""
    path = pathlib.Path(folder) / name
    return path.read_bytes() if path.exists() else None


# A stand-in for navigator.getGamepads: the tests set window.standInPads to a list of pads, each
# { buttons: [bool × 17], axes: [4 numbers] }, and read the rumbles asked for in window.standInRumbles.
PADS_STAND_IN = """
window.standInPads = [];
window.standInRumbles = [];
navigator.getGamepads = () => window.standInPads.map((pad, index) => ({
  index, id: 'Stand-in pad', connected: true, mapping: 'standard', timestamp: performance.now(),
  axes: pad.axes.slice(),
  buttons: pad.buttons.map((down, i) => ({ pressed: !!down, touched: !!down,
                                             value: typeof down === 'number' ? down : (down ? 1 : 0) })),
  vibrationActuator: { type: 'dual-rumble',
                       playEffect: (type, params) => { window.standInRumbles.push(params); return Promise.resolve('complete'); },
                       reset: () => { window.standInRumbles.push(null); return Promise.resolve('complete'); } },
}));
"""


class PageTest(unittest.TestCase):
    """A test case with the site served and a browser of its own, on a fresh profile."""

    server = None

    @classmethod
    def setUpClass(cls):
        cls.server = Server()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="kelvara-profile-")
        self.addCleanup(shutil.rmtree, self.profile, True)
        self.browsers = []
        self.addCleanup(lambda: [b.quit() for b in self.browsers])

    def browser(self, profile=None, **options):
        browser = Browser(profile or self.profile, **options)
        self.browsers.append(browser)
        return browser


def main():
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
