"""The game heard in the page, as the analyser before the output hears it (Chromium's --mute-audio
silences only the device): nothing plays before a first click, then the harbour is heard, winding
the reel fast is clearly louder than the harbour alone, and "効果音" off is near silence."""
import page_harness as h
import play_helpers as p


def levels(browser, count):
    """The output's loudness (RMS) read every other frame, `count` times."""
    read = []
    for _ in range(count):
        read.append(browser.page("kelvaraPage.soundLevel()"))
        browser.wait_frames(2)
    return read


class Sound(h.PageTest):
    def test_the_reel_is_heard_over_the_harbour(self):
        browser = self.browser()
        browser.open(self.server.url, language="ja", seed=4)
        self.assertIsNone(browser.page("kelvaraPage.audio"), "sound before the player did anything")
        mouse = p.Mouse(browser)
        mouse.press("left")
        mouse.release("left")
        h.wait_until(lambda: browser.page("kelvaraPage.audio && kelvaraPage.audio.analyser"
                                          " && kelvaraPage.audio.context.state === 'running'"),
                     "the sound to start with the first click")

        harbour = levels(browser, 60)
        self.assertGreater(sorted(harbour)[len(harbour) // 2], 0.0005, "the harbour is not heard")

        # Line let out for a while, then wound in fast with the right button.
        p.keep(browser, "wound up", p.READOUT)
        mouse.press("left")
        browser.wait_frames(120)
        mouse.release("left")
        self.assertTrue(p.changed(browser, "wound up", p.READOUT), "no line was let out")
        mouse.hold("right", lambda: browser.page("kelvaraPage.soundLevel()") > 2 * max(harbour),
                   f"winding to be heard over the harbour's loudest, {max(harbour):.4f}")

        # Off, what is still queued for the output plays out, and from then on nothing is heard.
        browser.click_menu("オプション", "効果音")
        h.wait_until(lambda: "効果音" not in p.marks(browser, "オプション"), "the sound effects off")
        h.wait_until(lambda: browser.page("kelvaraPage.soundLevel()") < 0.001, "the sound to stop")
        mouse.move_to(400, 450)
        mouse.press("left")
        muted = levels(browser, 40)
        mouse.release("left")
        self.assertLess(max(muted), 0.001, "sound with the sound effects off")

if __name__ == "__main__":
    h.main()
