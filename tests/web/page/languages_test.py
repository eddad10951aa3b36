"""The page in the player's language: its title and language, the menu bar from the game's table
with its marks, and the fishing-spot dialog, in Japanese and in English."""
import page_harness as h


class Languages(h.PageTest):
    def test_japanese_and_english_pages(self):
        cases = [
            ("ja", "ja", ["閉じる", "クーラー", "オプション", "アタリ頻度", "ヒット確率", "釣り場の変更",
                          "釣り時刻の設定", "仕掛けの交換", "エサの交換"], "３ (中)",
             ["釣り場の変更", "釣り場を追加…", "変更", "ｷｬﾝｾﾙ"]),
            ("en", "en", ["Quit", "Cooler", "Options", "Bite frequency", "Hook-set chance", "Fishing spot",
                          "Fishing time", "Tackle", "Bait"], None,
             ["Fishing spot", "Add a fishing spot…", "Change", "Cancel"]),
        ]
        for asked, language, titles, marked_frequency, dialog in cases:
            with self.subTest(language=asked):
                browser = self.browser()
                browser.open(self.server.url, language=asked)
                self.assertEqual(browser.js("return document.documentElement.lang"), language)
                self.assertEqual(browser.js("return document.title"), "Kelvara Ver1.00")
                self.assertEqual(browser.menu_titles(), titles)
                items = browser.menu_items()
                frequencies = items[titles[3]]
                self.assertEqual(len(frequencies), 5)
                self.assertEqual(sum(1 for _, checked in frequencies if checked), 1, frequencies)
                if marked_frequency:
                    self.assertIn((marked_frequency, True), [tuple(i) for i in frequencies])
                # The spot dialog: its caption and buttons, and the game's spots in its list.
                browser.click_menu(titles[5])
                h.wait_until(lambda: browser.js("return !document.querySelector('.dialog').hidden"),
                             "the spot dialog")
                shown = browser.js("""const d = document.querySelector('.dialog');
                    return [d.querySelector('.caption span').textContent,
                            ...[...d.querySelectorAll('.buttons button')].map(b => b.textContent)];""")
                self.assertEqual(shown, dialog)
                rows = browser.js("return [...document.querySelectorAll('.dialog li')].map(r => r.textContent)")
                self.assertEqual(rows, ["breakwater.png", "fishing_port.bmp", "sea.jpg"])
                browser.quit()


if __name__ == "__main__":
    h.main()
