"""The menu bar's marks, chosen with the mouse and with the keyboard alone, and kept as the desktops
keep them: the options are saved when the game ends, with Escape or "閉じる". The end shows the notice
with its "play again" button, which starts the game again with the marks as they were chosen."""
from selenium.webdriver.common.keys import Keys

import page_harness as h
import play_helpers as p

# (how it is chosen, the entry, its item, the marks of that drop-down afterwards)
CHOICES = [
    ("mouse", "アタリ頻度", "５ (最多)", ["５ (最多)"]),
    ("keys", "ヒット確率", "１ (最低)", ["１ (最低)"]),
    ("keypad Enter", "釣り時刻の設定", "夜(電灯あり)", ["夜(電灯あり)"]),
    ("mouse", "オプション", "効果音", ['"エサ落ち"や"ハリス切れ"の演出', '"エサ落ちインディケーター"の表示',
                                   "ゲームパッドの振動"]),
    ("keys", "オプション", "ゲームパッドの振動", ['"エサ落ち"や"ハリス切れ"の演出',
                                            '"エサ落ちインディケーター"の表示']),
]

# The end's notice in each language: its text and its button.
ENDED = {
    "ja": ("オプションを保存して終了しました。", "もう一度遊ぶ"),
    "en": ("The options were saved and the game has ended.", "Play again"),
}


class Marks(h.PageTest):
    def test_marks_chosen_are_kept_when_the_game_ends(self):
        browser = self.browser()
        browser.open(self.server.url, language="ja", seed=11)
        for how, title, item, marked in CHOICES:
            with self.subTest(how=how, item=item):
                if how == "mouse":
                    browser.click_menu(title, item)
                    # Away from where the drop-downs open: an item under the pointer takes the highlight.
                    p.point_at(browser, 400, 500)
                else:
                    p.choose_with_keys(browser, title, item, Keys.ENTER if how == "keypad Enter" else Keys.RETURN)
                h.wait_until(lambda: p.marks(browser, title) == marked, f"the marks of {title} to become {marked}")
                self.assertFalse(p.menu_open(browser), "choosing an item closes the menu")
        chosen = {title: p.marks(browser, title) for _, title, _, _ in CHOICES}

        # Escape in an open menu closes it, and only that: the game plays on.
        p.keys(browser, Keys.F10, Keys.ARROW_RIGHT, Keys.ESCAPE)
        h.wait_until(lambda: not p.menu_open(browser), "the menu to close")
        closed_at = browser.frames()
        h.wait_until(lambda: browser.frames() >= closed_at + 10, "the game to play on after Escape closed the menu")
        self.assertIsNone(p.notice(browser), "Escape in the menu ended the game")

        p.keys(browser, Keys.ESCAPE)
        shown = h.wait_until(lambda: p.notice(browser), "the notice that the game has ended")
        self.assertEqual(shown, [*ENDED["ja"], True])
        ended_at = browser.frames()
        browser.js("window.framesRequested = 0; requestAnimationFrame(function counted() {"
                   " if (++framesRequested < 30) requestAnimationFrame(counted); })")
        h.wait_until(lambda: browser.js("return framesRequested >= 30"), "the browser's frames after the end")
        self.assertEqual(browser.frames(), ended_at, "the game goes on after its end")

        # Space on the focused button plays again, as Return and a click do.
        p.reloaded(browser, lambda: p.keys(browser, Keys.SPACE), "the game to start again")
        self.assertIsNone(p.notice(browser))
        self.assertEqual({title: p.marks(browser, title) for title in chosen}, chosen)

        # "閉じる" clicked saves them too, asking nothing; the browser's own reload then keeps them.
        browser.click_menu("アタリ頻度", "２ (少)")
        h.wait_until(lambda: p.marks(browser, "アタリ頻度") == ["２ (少)"], "the bite frequency ２")
        browser.click_menu("閉じる")
        self.assertEqual(h.wait_until(lambda: p.notice(browser), "the notice again"), [*ENDED["ja"], True])
        p.reloaded(browser, browser.driver.refresh, "the game to start after a reload")
        chosen["アタリ頻度"] = ["２ (少)"]
        self.assertEqual({title: p.marks(browser, title) for title in chosen}, chosen)

    def test_play_again_in_each_language(self):
        for language, (text, button) in ENDED.items():
            with self.subTest(language=language):
                browser = self.browser()
                browser.open(self.server.url, language=language)
                p.keys(browser, Keys.ESCAPE)
                self.assertEqual(h.wait_until(lambda: p.notice(browser), "the end's notice"), [text, button, True])
                p.reloaded(browser, lambda: browser.js("document.querySelector('#notice button').click()"),
                           "the game to start again")
                self.assertEqual(browser.js("return document.documentElement.lang"), language)
                browser.quit()


if __name__ == "__main__":
    h.main()
