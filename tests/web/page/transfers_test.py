"""What the page adds for want of folders: the cooler written out as data.kvr and read back in (a
damaged file changing nothing), and fishing spots added from the player's pictures, hostile ones
refused."""
import os
import pathlib
import shutil
import tempfile

import page_harness as h

GAME = pathlib.Path(os.environ.get("KELVARA_LINUX_GAME", "build/game"))
TWO_CATCHES = "50004\n45\n400\n60\n1.57\n0\n50001\n20\n450\n20\n1.57\n1\n"


class Transfers(h.PageTest):
    def setUp(self):
        super().setUp()
        self.files = pathlib.Path(tempfile.mkdtemp(prefix="kelvara-files-"))
        self.addCleanup(shutil.rmtree, self.files, True)

    def hand_over(self, browser, path):
        """The player's choice in the page's file chooser."""
        chooser = h.wait_until(lambda: browser.driver.find_elements("id", "page-file"), "the file chooser")[0]
        chooser.send_keys(str(path))

    def answer(self, browser, label):
        box = h.wait_until(browser.message, "a message box")
        browser.answer_message(label)
        return box[1]

    def cooler_text(self, browser):
        """What the cooler view says (its counts), read off the catch log the page keeps."""
        return browser.js("return window.kelvara.FS.readFile('/records/data.kvr', {encoding: 'utf8'})")

    def test_the_cooler_goes_out_and_comes_back(self):
        downloads = self.files / "downloads"
        downloads.mkdir()
        browser = self.browser()
        browser.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                       {"behavior": "allow", "downloadPath": str(downloads)})
        browser.open(self.server.url, language="ja")
        brought = self.files / "data.kvr"
        brought.write_text(TWO_CATCHES)
        browser.click_menu("クーラー", "クーラーを読み込む")
        self.hand_over(browser, brought)
        self.assertEqual(self.answer(browser, "はい"), "クーラーの中身を、読み込むデータと入れ替えますか？")
        self.assertEqual(self.answer(browser, "OK"), "クーラーを読み込みました。")

        # Kept: a reload finds it, and it goes out again byte for byte.
        browser.open(self.server.url, language="ja")
        self.assertEqual(self.cooler_text(browser), TWO_CATCHES)
        browser.click_menu("クーラー", "クーラーを書き出す")
        written = h.wait_until(lambda: (downloads / "data.kvr").exists() and (downloads / "data.kvr").read_text(),
                               "the cooler written out")
        self.assertEqual(written, TWO_CATCHES)

    def test_a_damaged_cooler_changes_nothing(self):
        browser = self.browser()
        browser.open(self.server.url, language="en")
        kept = self.files / "kept.kvr"
        kept.write_text(TWO_CATCHES)
        browser.click_menu("Cooler", "Load the cooler from a file")
        self.hand_over(browser, kept)
        self.answer(browser, "Yes")
        self.answer(browser, "OK")
        cases = [
            ("a picture", (GAME / "res" / "Hit.png").read_bytes(), "This file holds no cooler's catches."),
            ("a record cut short", TWO_CATCHES[:-3].encode(), "This cooler's file is cut short."),
            ("a stray word", TWO_CATCHES.replace("45", "45 big").encode(), "This file holds no cooler's catches."),
        ]
        for what, data, told in cases:
            with self.subTest(what):
                damaged = self.files / "damaged.kvr"
                damaged.write_bytes(data)
                browser.click_menu("Cooler", "Load the cooler from a file")
                self.hand_over(browser, damaged)
                self.assertTrue(self.answer(browser, "OK").startswith(told))
                self.assertEqual(self.cooler_text(browser), TWO_CATCHES)

    def open_spot_dialog(self, browser):
        browser.click_menu("Fishing spot")
        h.wait_until(lambda: browser.js("return !document.querySelector('.dialog').hidden"), "the spot dialog")

    def spot_rows(self, browser):
        return browser.js("return [...document.querySelectorAll('.dialog li')].map("
                          "r => [r.textContent, r.classList.contains('selected')])")

    def test_a_spot_is_added_chosen_and_kept(self):
        browser = self.browser()
        browser.open(self.server.url, language="en")
        self.open_spot_dialog(browser)
        picture = self.files / "my harbour.png"
        shutil.copy(GAME / "background" / "breakwater.png", picture)
        browser.js("document.querySelector('.dialog button.add').click()")
        self.hand_over(browser, picture)
        h.wait_until(lambda: ["my harbour.png", True] in self.spot_rows(browser), "the new spot chosen in the list")
        browser.js("[...document.querySelectorAll('.dialog .buttons button')].find(b => b.textContent === 'Change')"
                   ".click()")
        h.wait_until(lambda: browser.js("return document.querySelector('.dialog').hidden"), "the dialog closed")
        # The game ends by Escape, saving its options: the next start is at the new spot, its
        # picture kept with the records.
        browser.driver.find_element("id", "screen").send_keys("\ue00c")
        h.wait_until(lambda: browser.page("kelvaraPage.ended"), "the end")
        browser.open(self.server.url, language="en")
        ini = browser.js("return window.kelvara.FS.readFile('/records/kelvara.ini', {encoding: 'utf8'})")
        self.assertIn("background=my harbour.png", ini)
        self.open_spot_dialog(browser)
        self.assertIn("my harbour.png", [name for name, _ in self.spot_rows(browser)])

    def test_hostile_pictures_are_refused(self):
        huge_png = (b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR" + (0x7FFFFFFF).to_bytes(4, "big") * 2 +
                    b"\x08\x02\0\0\0\0\0\0\0")
        cases = [
            ("a header claiming gigapixels", "huge.png", huge_png,
             "This picture cannot be added as a fishing spot."),
            ("a picture cut inside its header", "cut.png", (GAME / "background" / "breakwater.png").read_bytes()[:20],
             "This picture cannot be added as a fishing spot."),
            ("a text file", "notes.png", b"not a picture at all\n", "This picture cannot be added as a fishing spot."),
            ("an SVG", "vector.svg", b"<svg xmlns='http://www.w3.org/2000/svg' width='800' height='750'/>",
             "This picture cannot be added as a fishing spot."),
            ("a name the settings cannot hold", "a=b.png", (GAME / "background" / "breakwater.png").read_bytes(),
             "A file of this name cannot be added as a fishing spot."),
        ]
        browser = self.browser()
        browser.open(self.server.url, language="en")
        self.open_spot_dialog(browser)
        before = self.spot_rows(browser)
        for what, name, data, told in cases:
            with self.subTest(what):
                path = self.files / name
                path.write_bytes(data)
                browser.js("document.querySelector('.dialog button.add').click()")
                self.hand_over(browser, path)
                self.assertTrue(self.answer(browser, "OK").startswith(told))
                self.assertEqual([n for n, _ in self.spot_rows(browser)], [n for n, _ in before])
        # A damaged picture that passes the header's check is the browser's to refuse: the game
        # keeps drawing.
        broken = bytearray((GAME / "background" / "breakwater.png").read_bytes())
        broken[len(broken) // 2:] = bytes(len(broken) - len(broken) // 2)
        path = self.files / "broken.png"
        path.write_bytes(bytes(broken))
        browser.js("document.querySelector('.dialog button.add').click()")
        self.hand_over(browser, path)
        h.wait_until(lambda: ["broken.png", True] in self.spot_rows(browser), "the damaged spot listed")
        browser.js("[...document.querySelectorAll('.dialog .buttons button')].find(b => b.textContent === 'Change')"
                   ".click()")
        browser.wait_frames(30)
        self.assertFalse(browser.page("kelvaraPage.ended"))


if __name__ == "__main__":
    h.main()
