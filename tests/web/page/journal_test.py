"""The angler's journal in the page: a fish caught with the page's real input is remembered in
journal.txt beside the cooler, kept in the page's database as the cooler is, so that a reload finds
it; "釣り日誌を書き出す" hands the journal to the player as a CSV download, in the page's language;
and "釣り日誌を消す", answered Yes, empties it for good while the cooler keeps its catches.

    KELVARA_KEPT_CATCH   the folder of the game that shows its state (tests/web/page/kept_catch.cmake)
"""
import datetime
import re
import shutil
import tempfile
import zlib

import page_harness as h
import play_helpers as p
import showing_game as s

BOM = b"\xef\xbb\xbf"
HEADER = {
    "ja": "日時,釣り場,時間帯,種類,釣果,長さ(cm),エサ,ハリ,オモリ,水深(m),やりとり(秒)",
    "en": "Date and time,Fishing spot,Fishing time,Kind,Catch,Length (cm),Bait,Hook,Sinker,Depth (m),Fight (s)",
}
EXPORTED = {"ja": "釣り日誌を書き出しました。\n", "en": "The journal was exported to:\n"}
EXPORT_NAME = re.compile(r"Kelvara-journal-(\d{4}-\d\d-\d\d)\.csv")

# The names the export gives what the tackle of showing_game.CHOICES can bring up, in Japanese: the
# fishing times, the fish of the book and the shell (with their kind), the tackle.
TIME_NAMES = {"200001": "日中", "200002": "薄暮時", "200003": "夜(電灯なし)", "200004": "夜(電灯あり)"}
CATCH_NAMES = {
    "50001": ("魚", "メバル"),
    "50002": ("魚", "カサゴ"),
    "50003": ("魚", "カサゴ"),  # the big kasago
    "50004": ("魚", "クロダイ"),
    "50005": ("魚", "キチヌ"),
    "50006": ("魚", "マダイ"),
    "50007": ("魚", "マアジ"),
    "50008": ("魚", "メジナ"),
    "50009": ("魚", "マゴチ"),
    "50011": ("魚", "ネンブツダイ"),
    "50014": ("魚", "キス"),
    "50016": ("魚", "フグ"),
    "50017": ("魚", "ベラ"),
    "50021": ("貝", "サザエ"),
}
TACKLE_NAMES = {"10003": "スジエビ", "20001": "チヌ鈎１号", "20002": "チヌ鈎２号", "20003": "チヌ鈎３号",
                "20004": "チヌ鈎４号", "20005": "チヌ鈎５号", "30006": "ガン玉６Ｂ"}

# A cooler of two catches from before the journal (records/catch_log.h's six lines a catch).
TWO_CATCHES = "50004\n45\n400\n60\n1.57\n0\n50001\n20\n450\n20\n1.57\n1\n"


def record(*fields):
    """A journal record of version 1 as the journal writes it: its fields after the version, then the
    CRC-32 of all before the check."""
    text = "\t".join(("1",) + fields)
    return f"{text}\t{zlib.crc32(text.encode()):08x}\n"


def csv_rows(data):
    """The rows of a CSV download (its byte-order mark checked and taken off): lists of fields, none
    of which this journal quotes."""
    assert data.startswith(BOM), f"no byte-order mark: {data[:16]!r}"
    text = data[len(BOM):].decode("utf-8")
    assert text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), f"lines not ended by CR LF: {text!r}"
    return [line.split(",") for line in text[:-2].split("\r\n")]


class Journal(s.OneOriginTest):
    def setUp(self):
        super().setUp()
        self.downloads = tempfile.mkdtemp(prefix="kelvara-downloads-")
        self.addCleanup(shutil.rmtree, self.downloads, True)

    def export(self, browser, language, cooler, item):
        """Chooses the export from the menu bar; the message box names the file, and the download's
        bytes are returned once the browser has saved it."""
        before = datetime.date.today()
        browser.click_menu(cooler, item)
        caption, text, buttons = h.wait_until(browser.message, "the message box of the export")
        after = datetime.date.today()
        self.assertEqual((caption, buttons), ("Kelvara", ["OK"]))
        self.assertTrue(text.startswith(EXPORTED[language]), text)
        name = text[len(EXPORTED[language]):]
        dated = EXPORT_NAME.fullmatch(name)
        self.assertIsNotNone(dated, f"the file named {name!r}")
        self.assertIn(dated.group(1), {before.isoformat(), after.isoformat()}, "the file not dated today")
        browser.answer_message(buttons[0])
        return h.wait_until(lambda: h.downloaded(self.downloads, name), f"{name} downloaded")

    def test_a_caught_fish_is_in_the_journal_after_a_reload_and_in_its_export(self):
        browser = self.browser()
        browser.download_to(self.downloads)
        self.open_showing_game(browser)
        angler = s.Angler(browser)
        angler.choose_tackle()
        on_screen = angler.catch()
        kept_from = datetime.datetime.now().replace(microsecond=0)
        angler.keep()
        kept_to = datetime.datetime.now()
        # Served without a service worker of its own, the game showing its state says so: that is
        # left behind with it.
        p.errors(browser)

        browser.open(self.server.url, language="ja")
        journal, cooler = browser.record("journal.txt"), browser.record("data.kvr")
        self.assertIsNotNone(journal, "no journal among the restored records")
        self.assertTrue(journal.endswith("\n") and journal.count("\n") == 1, f"one record: {journal!r}")
        fields = journal[:-1].split("\t")
        self.assertEqual(len(fields), 12, f"the fields of version 1 and the check: {journal!r}")
        (version, when, spot, time, bait, hook, sinker, depth, fight, catch, size, check) = fields
        checked = journal[:journal.rindex("\t")]
        self.assertEqual(check, f"{zlib.crc32(checked.encode()):08x}", f"the check of {checked!r}")
        self.assertEqual(version, "1")
        self.assertRegex(when, r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$", "the moment it was kept")
        self.assertTrue(kept_from <= datetime.datetime.strptime(when, "%Y-%m-%d %H:%M:%S") <= kept_to,
                        f"kept at {when}, between {kept_from} and {kept_to}")
        self.assertEqual(spot, "sea.jpg")
        self.assertIn(time, TIME_NAMES, "the fishing time")
        self.assertEqual([bait, hook, sinker], [str(on_screen[k]) for k in ("bait", "hook", "sinker")],
                         "the tackle it bit on")
        self.assertRegex(depth, r"^\d+\.\d\d$")
        self.assertTrue(0 < float(depth) <= on_screen["water_depth"], f"bit at {depth} m")
        self.assertRegex(fight, r"^\d+\.\d\d$")
        self.assertGreater(float(fight), 0)
        self.assertEqual([catch, size], [str(on_screen["hooked_species"]), str(on_screen["catch_size"])],
                         "the catch on the catch screen")
        self.assertEqual(cooler.split("\n")[:2], [catch, size], f"the cooler's catch: {cooler!r}")

        # Exported, the catch is its one row, named in the page's language.
        rows = csv_rows(self.export(browser, "ja", "クーラー", "釣り日誌を書き出す"))
        kind, name = CATCH_NAMES[catch]
        self.assertEqual(rows, [HEADER["ja"].split(","),
                                [when, "sea.jpg", TIME_NAMES[time], kind, name, size, TACKLE_NAMES[bait],
                                 TACKLE_NAMES[hook], TACKLE_NAMES[sinker], depth, fight]])
        self.assertEqual(p.errors(browser), [], "the page reported errors")

    def test_the_journal_is_exported_in_english(self):
        # A catch of the night under the lamp at a spot of the player's own, with a name beyond ASCII,
        # and one the cooler held before the journal, of which only the catch is known.
        journal = (record("2027-01-05 13:04:22", "東の堤防.png", "200004", "10004", "20003", "30005", "3.25",
                          "12.40", "50004", "45") +
                   record(*("",) * 8, "50001", "20"))
        browser = self.browser()
        browser.download_to(self.downloads)
        browser.put_records(self.server.url, {"journal.txt": journal})
        browser.open(self.server.url, language="en")
        data = self.export(browser, "en", "Cooler", "Export the journal")
        self.assertEqual(data, BOM + (
            HEADER["en"] + "\r\n"
            "2027-01-05 13:04:22,東の堤防.png,Night (lamp on),fish,Black sea bream,45,Krill,Bream hook No. 3,"
            "Split shot 5B,3.25,12.40\r\n"
            "unknown,unknown,unknown,fish,Rockfish,20,unknown,unknown,unknown,unknown,unknown\r\n").encode())
        self.assertEqual(browser.record("journal.txt"), journal, "the export changed the journal")

    def test_a_cleared_journal_stays_empty_and_the_cooler_keeps_its_catches(self):
        # A cooler from before the journal: the game enters its catches in a new journal as it starts.
        browser = self.browser()
        browser.put_records(self.server.url, {"data.kvr": TWO_CATCHES})
        browser.open(self.server.url, language="ja")
        only_the_catch = ("",) * 8
        entered = record(*only_the_catch, "50004", "45") + record(*only_the_catch, "50001", "20")
        self.assertEqual(browser.record("journal.txt"), entered, "the cooler's catches entered in the journal")

        question = "釣り日誌\"journal.txt\"の記録をすべて消しますが、\n本当によろしいですか？\n(クーラーの中身はそのままです。)"
        for answer, left in (("いいえ", entered), ("はい", "")):
            with self.subTest(answer):
                browser.click_menu("クーラー", "釣り日誌を消す")
                self.assertEqual(h.wait_until(browser.message, "the question")[1], question)
                browser.answer_message(answer)
                # The command has run once the game has shown a few more frames.
                browser.wait_frames(3)
                self.assertEqual(browser.record("journal.txt"), left)

        # Kept so: the reload finds the journal empty, not the cooler's catches entered anew.
        browser.open(self.server.url, language="ja")
        self.assertEqual(browser.record("journal.txt"), "")
        self.assertEqual(browser.record("data.kvr"), TWO_CATCHES)
        self.assertEqual(p.errors(browser), [], "the page reported errors")


if __name__ == "__main__":
    h.main()
