"""One tab at a time plays and keeps the records: a second tab of the same browser says so in the
player's language and does not start the game; once the first tab is closed, its button starts it."""
import page_harness as h
import play_helpers as p

# The second tab's notice in each language.
REFUSED = {
    "ja": "Kelvara は別のタブで遊ばれています。記録はそのタブが保存します。そのタブを閉じてから読み込み直して下さい。",
    "en": "Kelvara is open in another tab, which keeps the records. Close that tab, then reload this one.",
}


class SecondTab(h.PageTest):
    def test_a_second_tab_is_refused(self):
        browser = self.browser()
        driver = browser.driver
        browser.open(self.server.url, language="ja")
        first = driver.current_window_handle
        others = []
        for language, text in REFUSED.items():
            with self.subTest(language=language):
                driver.switch_to.new_window("tab")
                others.append(driver.current_window_handle)
                browser.open(self.server.url, language=language, wait_for_game=False)
                self.assertEqual(h.wait_until(lambda: p.notice(browser), "the notice"), [text, "↻", False])
                self.assertEqual(browser.js("return document.documentElement.lang"), language)
                self.assertEqual(browser.menu_titles(), [], "the game started in the second tab")
                self.assertEqual(browser.js("return typeof window.kelvara"), "undefined")
                self.assertEqual(browser.frames(), 0)

        # The first tab plays on, and once it is closed the button starts the game here.
        driver.switch_to.window(first)
        browser.wait_frames(5)
        driver.close()
        driver.switch_to.window(others[-1])
        p.reloaded(browser, lambda: browser.js("document.querySelector('#notice button').click()"),
                   "the game to start in the tab left")
        self.assertIsNone(p.notice(browser))
        self.assertEqual(browser.menu_titles()[0], "Quit")


if __name__ == "__main__":
    h.main()
