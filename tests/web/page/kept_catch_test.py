"""A kept catch seen in the cooler after a reload. A fish is caught on the game that shows the test
its state, as a player catches one with the page's real input (showing_game.Angler), and kept with
Space on the catch screen. The game's page, reloaded in the same browser, then has the catch in its
restored records and draws it in its cooler, where a new player's cooler was empty.

    KELVARA_KEPT_CATCH   the folder of the game that shows its state (tests/web/page/kept_catch.cmake)
"""
import page_harness as h
import play_helpers as p
import showing_game as s

# The cooler's box, where the kept catches lie (records/catch_log.h), in the game's picture.
COOLER_BOX = (120, 60, 560, 243)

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


class KeptCatch(s.OneOriginTest):
    def cooler_shown(self, browser, what):
        """Opens the cooler from the menu bar and waits until its picture stands still."""
        p.keep(browser, "fishing", COOLER_BOX)
        browser.click_menu("クーラー", "クーラーの中を見る")
        p.wait_changed(browser, "fishing", COOLER_BOX, f"the cooler to open {what}")
        p.wait_settled(browser, p.WHOLE, f"the cooler {what} drawn")

    def canvas_size(self, browser):
        return browser.js("return [kelvaraPage.canvas.width, kelvaraPage.canvas.height]")

    def test_a_kept_catch_is_in_the_cooler_after_a_reload(self):
        browser = self.browser()

        # A new player's cooler: empty.
        browser.open(self.server.url, language="ja")
        self.cooler_shown(browser, "empty")
        p.keep(browser, "empty cooler", COOLER_BOX)
        empty_cooler = browser.js(_KEPT_OUT, "empty cooler")
        canvas = self.canvas_size(browser)

        # A fish caught with the page's input, and kept.
        self.open_showing_game(browser)
        angler = s.Angler(browser)
        angler.choose_tackle()
        on_screen = angler.catch()
        angler.keep()
        # Served without a service worker of its own, the game showing its state says so: that is
        # left behind with it.
        p.errors(browser)

        # The game's page, reloaded, has the catch in its records and in its cooler.
        browser.open(self.server.url, language="ja")
        log = browser.record("data.kvr")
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
