"""The fish book in the page, played on the game that shows the test its state (kept_catch_page.cpp):
opened from the menu bar ("クーラー" → "釣り図鑑") and from the cooler (left Shift, or a click on its
card), turned with the arrow keys and the mouse's wheel, and left with Escape, which goes back to
where the book was opened from and ends the game only outside the book.

    KELVARA_KEPT_CATCH   the folder of the game that shows its state (tests/web/page/kept_catch.cmake)
"""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_harness as h
import play_helpers as p
import showing_game as s

# The card on the cooler view that opens the book (records/fish_book.h), at its middle.
COOLER_BOOK_CARD = (625 + 168 // 2, 580 + 58 // 2)


def tap(browser, key):
    ActionChains(browser.driver).key_down(key).key_up(key).perform()


class FishBook(s.OneOriginTest):
    def left_with_escape(self, browser, what, **where):
        """Escape held as a player holds it, on past the book's closing, and the game still on."""
        def still_on(count):
            start = s.state(browser)["pass"]

            def passed():
                if browser.page("kelvaraPage.ended"):
                    raise AssertionError(f"the game ended by the Escape that went {what}")
                return s.state(browser)["pass"] >= start + count
            h.wait_until(passed, f"{count} passes after the Escape that went {what}")

        ActionChains(browser.driver).key_down(Keys.ESCAPE).perform()
        try:
            s.wait_state(browser, f"the book left {what}", book_open=0)
            still_on(5)
        finally:
            ActionChains(browser.driver).key_up(Keys.ESCAPE).perform()
        still_on(5)
        self.assertEqual({k: s.state(browser)[k] for k in where}, where, f"the book left {what}")

    def test_the_book_from_the_menu_bar_turns_and_goes_back(self):
        browser = self.browser()
        self.open_showing_game(browser)
        p.keep(browser, "shown", p.WHOLE)
        browser.click_menu("クーラー", "釣り図鑑")
        s.wait_state(browser, "the book open on its cover", book_open=1, book_page=0, cooler_view_open=0)
        p.wait_changed(browser, "shown", p.WHOLE, "the book drawn")

        # Each turn moves one page, and the book stops at its cover.
        mouse = p.Mouse(browser)
        turns = [
            ("the right arrow", lambda: tap(browser, Keys.ARROW_RIGHT), 1),
            ("the wheel turned towards the player", lambda: mouse.turn_wheel(-1), 2),
            ("the wheel turned away", lambda: mouse.turn_wheel(1), 1),
            ("the left arrow", lambda: tap(browser, Keys.ARROW_LEFT), 0),
            ("the left arrow on the cover", lambda: tap(browser, Keys.ARROW_LEFT), 0),
        ]
        for what, turn, page in turns:
            p.wait_settled(browser, p.WHOLE, f"the page before {what} drawn", frames=3)
            p.keep(browser, "shown", p.WHOLE)
            before = s.state(browser)["book_page"]
            turn()
            if page != before:
                h.wait_until(lambda: s.state(browser)["book_page"] != before, f"a page turned by {what}")
            s.after_passes(browser, 3)
            self.assertEqual(s.state(browser)["book_page"], page, f"the page after {what}")
            if page != before:
                p.wait_changed(browser, "shown", p.WHOLE, f"the page turned by {what} drawn")

        self.left_with_escape(browser, "back to the harbour", cooler_view_open=0)
        # Outside the book, Escape ends the game.
        tap(browser, Keys.ESCAPE)
        h.wait_until(lambda: browser.page("kelvaraPage.ended"), "the game ended by Escape outside the book")

    def test_the_book_opens_over_the_cooler(self):
        browser = self.browser()
        self.open_showing_game(browser)
        browser.click_menu("クーラー", "クーラーの中を見る")
        s.wait_state(browser, "the cooler open", cooler_view_open=1)

        tap(browser, Keys.LEFT_SHIFT)
        s.wait_state(browser, "the book opened by left Shift", book_open=1, cooler_view_open=1)
        self.left_with_escape(browser, "back to the cooler", cooler_view_open=1)

        mouse = p.Mouse(browser, *COOLER_BOOK_CARD)
        mouse.press("left")
        mouse.release("left")
        s.wait_state(browser, "the book opened by its card", book_open=1, cooler_view_open=1)
        self.left_with_escape(browser, "back to the cooler", cooler_view_open=1)


if __name__ == "__main__":
    h.main()
