"""Once loaded, the game starts without a network: the service worker takes the page over and keeps
every file of the site, and with the site's server gone a reload starts the game and draws it."""
import json
import re

import page_harness as h
import play_helpers as p

# The files the page's cache holds, by their paths under the site.
CACHED = """
const done = arguments[arguments.length - 1];
(async () => {
  const names = (await caches.keys()).filter((name) => name.startsWith('kelvara-'));
  const paths = [];
  for (const name of names)
    for (const request of await (await caches.open(name)).keys()) paths.push(new URL(request.url).pathname);
  return [names.length, paths];
})().then(done, (error) => done(String(error)));
"""


def site_files():
    """What the site's service worker is made to keep, as its paths on the server."""
    listed = re.search(r"const FILES = (\[.*?\]);", (h.SITE / "service-worker.js").read_text()).group(1)
    return sorted("/" + (name if name != "./" else "") for name in json.loads(listed))


class Offline(h.PageTest):
    def test_a_reload_without_the_server_plays(self):
        server = h.Server()  # a server of this test's own, to stop
        stopped = []
        self.addCleanup(lambda: stopped or server.stop())
        browser = self.browser()
        browser.open(server.url, language="ja", seed=6)
        h.wait_until(lambda: browser.js("return !!navigator.serviceWorker.controller"),
                     "the service worker to take the page over")
        files = site_files()
        self.assertIn("/kelvara.wasm", files)
        def cached():
            kept = browser.driver.execute_async_script(CACHED)
            return isinstance(kept, list) and kept[0] == 1 and sorted(kept[1]) == files
        h.wait_until(cached, f"one cache holding the site's {len(files)} files")

        server.stop()
        stopped.append(True)
        self.assertFalse(browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            " fetch('not-kept.txt').then(() => done(true), () => done(false));"), "the server still answers")
        p.errors(browser)  # the fetch refused, said before the reload
        p.reloaded(browser, browser.driver.refresh, "the game to start from the kept files")
        self.assertEqual(browser.menu_titles()[0], "閉じる")
        self.assertIsNotNone(p.reel_at(browser), "the harbour is not drawn")
        self.assertEqual(p.errors(browser), [])


if __name__ == "__main__":
    h.main()
