"""A pad (the stand-in for navigator.getGamepads) in the page: Start opens the menu bar, the d-pad
moves in it, A chooses and B goes back; "閉じる" chosen with a pad asks first. The game's rumbles
reach the pad's vibrationActuator, and none is sent while the page lacks the focus."""
import page_harness as h
import play_helpers as p

# The upper rod and the line hanging from its tip (not the reel, whose handle turns with the line),
# the same whether the rig hangs in the air or in the water: with nobody at the controls, only a
# fish nibbling bends the rod.
ROD = (400, 0, 210, 210)

# (buttons pressed in turn, the entry open afterwards, its item highlighted)
STEPS = [
    ([p.START], "閉じる", None),
    ([p.RIGHT, p.RIGHT, p.RIGHT], "アタリ頻度", None),
    ([p.DOWN] * 5, "アタリ頻度", "５ (最多)"),
    ([p.UP], "アタリ頻度", "４ (多)"),
    ([p.A], None, None),
    ([p.START, p.LEFT], "エサの交換", None),
    ([p.DOWN, p.DOWN], "エサの交換", "カニ"),
    ([p.B], None, None),
]


def menu_state(browser):
    """The entry open and its item highlighted."""
    return browser.js("""
        const open = document.querySelector('#menubar .title.open');
        const current = open && open.querySelector('.item.current');
        return [open && open.firstChild.textContent, current && current.textContent];""")


class Pads(h.PageTest):
    def test_the_pad_works_the_menu_bar(self):
        browser = self.browser(pads_stand_in=True)
        browser.open(self.server.url, language="ja", seed=2)
        pad = p.Pad(browser)
        for buttons, entry, item in STEPS:
            with self.subTest(buttons=buttons):
                for button in buttons:
                    pad.press(button)
                h.wait_until(lambda: menu_state(browser) == [entry, item], f"{entry} open at {item}")
        self.assertEqual(p.marks(browser, "アタリ頻度"), ["４ (多)"], "A chose the item highlighted")
        self.assertEqual(p.marks(browser, "エサの交換"), [], "B chose nothing")

        # "閉じる" from a pad asks first: B goes on playing, A ends the game.
        for answer, ends in ((p.B, False), (p.A, True)):
            pad.press(p.START)
            pad.press(p.A)
            self.assertEqual(h.wait_until(browser.message, "the question"),
                             ["Kelvara Ver1.00", "ゲームを終了しますか？", ["はい", "いいえ"]])
            pad.button(answer, True)
            h.wait_until(lambda: browser.message() is None, "the box to close")
            if ends:
                h.wait_until(lambda: p.notice(browser), "the end's notice")
            else:
                pad.button(answer, False)
                browser.wait_frames(10)
                self.assertIsNone(p.notice(browser))

    def test_rumbles_reach_the_pad_while_the_page_has_the_focus(self):
        browser = self.browser(pads_stand_in=True)
        browser.open(self.server.url, language="ja", seed=9)
        pad = p.Pad(browser)
        # Fish bite soon, and take no bait: they nibble on and on.
        pad.choose("アタリ頻度", "５ (最多)")
        pad.choose("オプション", '"エサ落ち"や"ハリス切れ"の演出')
        pad.choose("エサの交換", "スジエビ")
        self.assertEqual(pad.rumbles(), [])

        # Line let out until a fish nibbles: the pad feels it.
        p.keep(browser, "straight", ROD)
        pad.button(p.LT, 1.0)
        h.wait_until(pad.rumbles, "a nibble felt")
        pad.button(p.LT, False)
        for effect in pad.rumbles():
            self.assertIsNotNone(effect)
            self.assertGreater(effect["duration"], 0)
            for motor in ("strongMagnitude", "weakMagnitude"):
                self.assertTrue(0 <= effect[motor] <= 1, effect)

        # The page loses the focus (a stand-in for the browser's, which headless windows all keep):
        # what rumbles stops, once, and the nibbles seen from then on are not felt.
        browser.js("document.hasFocus = () => false")
        h.wait_until(lambda: pad.rumbles()[-1] is None, "the rumble stopped")
        stopped = len(pad.rumbles())
        # The rod straight again, then bent from straight: a nibble a focused page would feel.
        h.wait_until(lambda: not p.changed(browser, "straight", ROD), "the rod straight")
        p.wait_changed(browser, "straight", ROD, "a fish nibbling without the focus")
        self.assertEqual(len(pad.rumbles()), stopped, pad.rumbles()[stopped:])

        browser.js("delete document.hasFocus")
        h.wait_until(lambda: len(pad.rumbles()) > stopped and pad.rumbles()[-1], "a nibble felt again")


if __name__ == "__main__":
    h.main()
