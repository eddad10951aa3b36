"""A message box holds the game still until it is answered, as a desktop's does: "クーラーを空にする"
asks first, and while its box is open the pointer moves the grip no more; answered with the mouse,
the keyboard or a pad, the game goes on, and only "はい" empties the cooler."""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_harness as h
import play_helpers as p

QUESTION = ["Kelvara", '釣果データファイル"data.kvr"の内容をクリアしますが、\n本当によろしいですか？', ["はい", "いいえ"]]
# Two catches in the cooler, as the game writes them.
KEPT_CATCHES = "50004\n45\n400\n60\n1.57\n0\n50001\n20\n450\n20\n1.57\n1\n"
LOG = "/records/data.kvr"


def click_button(browser, label):
    button = next(b for b in browser.driver.find_elements("css selector", ".box button") if b.text == label)
    ActionChains(browser.driver).move_to_element(button).click().perform()


def press_keys(*sequence):
    return lambda browser, pad: p.keys(browser, *sequence)


def press_pad(*buttons):
    def answer(browser, pad):
        for button in buttons:
            pad.press(button)
    return answer


# (how the box is answered, whether the cooler is emptied)
ANSWERS = [
    ("click on はい", lambda browser, pad: click_button(browser, "はい"), True),
    ("click on いいえ", lambda browser, pad: click_button(browser, "いいえ"), False),
    ("Return on the first button", press_keys(Keys.RETURN), True),
    ("Right, then Space", press_keys(Keys.ARROW_RIGHT, Keys.SPACE), False),
    ("Tab, Tab, then Return", press_keys(Keys.TAB, Keys.TAB, Keys.RETURN), True),
    ("Escape", press_keys(Keys.ESCAPE), False),
    ("the pad's A", press_pad(p.A), True),
    ("the pad's d-pad right, then A", press_pad(p.RIGHT, p.A), False),
    ("the pad's B", press_pad(p.B), False),
]


def log_bytes(browser):
    """The cooler's file in the game's files, and as the browser's database keeps it (None when it
    keeps none)."""
    in_game = browser.js("return kelvara.FS.analyzePath(arguments[0]).exists ? kelvara.FS.readFile(arguments[0]).length : null",
                         LOG)
    kept = browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const request = indexedDB.open('kelvara');
        request.onsuccess = () => {
          const get = request.result.transaction('files').objectStore('files').get('data.kvr');
          get.onsuccess = () => { done(get.result === undefined ? null : get.result.byteLength); request.result.close(); };
          get.onerror = () => done('unreadable');
        };
        request.onerror = () => done('unopened');""")
    return in_game, kept


class MessageBoxes(h.PageTest):
    def test_a_box_holds_the_game_until_answered(self):
        browser = self.browser(pads_stand_in=True)
        browser.open(self.server.url, language="ja", seed=5)
        pad = p.Pad(browser)
        left = True
        kept_before = None
        for how, answer, empties in ANSWERS:
            with self.subTest(answer=how):
                browser.js("kelvara.FS.writeFile(arguments[0], arguments[1])", LOG, KEPT_CATCHES)
                browser.click_menu("クーラー", "クーラーを空にする")
                self.assertEqual(h.wait_until(browser.message, "the box asking first"), QUESTION)

                # The pointer goes on moving over the page, and the grip stays where it was.
                p.keep(browser, "held", p.FIELD)
                p.point_at(browser, 250 if left else 650, 450)
                self.assertTrue(p.still_for(browser, "held", p.FIELD, 30), "the game moved under the box")

                answer(browser, pad)
                h.wait_until(lambda: browser.message() is None, "the box to close")
                p.wait_changed(browser, "held", p.FIELD, "the grip to follow the pointer again")
                left = not left
                # The box answered no empties nothing; はい empties the file, and the database keeps it so.
                h.wait_until(lambda: log_bytes(browser) == ((0, 0) if empties else (len(KEPT_CATCHES), kept_before)),
                             "the cooler's file as answered")
                kept_before = log_bytes(browser)[1]
                p.wait_settled(browser, p.FIELD, "the grip to come to rest")


if __name__ == "__main__":
    h.main()
