"""The browser killed at any moment while the game's writers keep records, as the desktops kill their
writers (tests/faults/killed_while_writing_test.cpp).

A writer page (writer.html: the game's page script running killed_writer_page.cpp in place of the
game, on the same records restored from the browser's database and kept the same way) keeps catches
with the game's own writers, saves the options after each and a new spot's depth after every third,
and reports each write done to this test's server before it starts the next. Chromium is killed,
every process of it at once, at a moment drawn from a seed; started again on the same profile, the
next writer first reads back what the records hold. After every kill the records kept before are
unchanged, every record is whole and the catch it should be (the database takes each file whole, so
not even the last one may be torn): the journal's n-th record catch n, the cooler's records the
journal's catches but the junk, in order (lacking only a catch whose writer was killed between the
two writes); every catch reported kept is in the journal, and the options file is one
whole save, never part of two, never older than the last one reported, with every spot's depth
reported stored.

The kills run in a few browsers side by side, each on a profile of its own.
    KELVARA_KILLS          how many kills to survive in all (100 by default)
    KELVARA_KILL_SEED      the seed the kill moments are drawn from (a new one each run, printed)
    KELVARA_KILL_BROWSERS  how many browsers kill side by side (4 by default)
"""
import contextlib
import ctypes
import functools
import http.server
import json
import os
import pathlib
import random
import shutil
import signal
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
from concurrent import futures

import page_harness as h

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "web"))
import serve  # noqa: E402  the site's own server, as the harness serves it

DEFAULT_KILLS = 100

# Headless Chromium as the harness starts it, with nothing of its own reaching beyond this machine,
# and its console written to its standard error (for the message when something fails).
CHROMIUM_FLAGS = ("--headless=new", "--no-sandbox", "--disable-gpu", "--mute-audio", "--no-first-run",
                  "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                  "--enable-logging=stderr")
# What a Chromium holding a profile leaves in it, naming its process; a killed one leaves them behind.
PROFILE_LOCKS = ("SingletonLock", "SingletonSocket", "SingletonCookie")


def environment_number(name, default):
    asked = os.environ.get(name, "")
    return int(asked) if asked.strip() else default


class Posted:
    """What the writers' pages posted, by browser and run: the records each found at its start
    (a check), then one report per write done, as the desktops' writers report them: "r 0 0" ready
    to write, "c n 0" catch n kept, "s n 0" the settings of save n saved, "d n depth" the depth of
    spot n stored, "t µs 0" all rounds done, and "e status 0" the writer stopped by itself."""

    def __init__(self):
        self.changed = threading.Condition()
        self.checks = {}
        self.reports = {}

    def take(self, kind, key, body):
        with self.changed:
            if kind == "/check":
                self.checks[key] = json.loads(body)
            else:
                what, n, depth = body.split()
                self.reports.setdefault(key, []).append((what, int(n), float(depth)))
            self.changed.notify_all()

    def check(self, key):
        with self.changed:
            return self.checks.get(key)

    def reported(self, key):
        with self.changed:
            return list(self.reports.get(key, ()))

    def wait(self, condition, patience):
        """Waits for condition() to hold, woken by every post; False when the time ran out."""
        with self.changed:
            return self.changed.wait_for(condition, patience)


class PostHandler(serve.Handler):
    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode()
        self.server.posted.take(url.path, (int(query["lane"][0]), int(query["run"][0])), body)
        # Answered only once the report is taken: a writer goes on only after this.
        self.send_response(204)
        self.end_headers()


class WriterServer(h.Server):
    """The writer's site, served as the harness serves the game's, taking what its pages post."""

    def __init__(self, folder=h.SITE):
        self.posted = Posted()
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                     functools.partial(PostHandler, directory=str(folder)))
        self.httpd.posted = self.posted
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()


def reap_strays():
    """Reaps whatever of the killed browsers has ended since (their crash handlers, which leave the
    browser's process group, end once it is gone)."""
    with contextlib.suppress(ChildProcessError):
        while os.waitpid(-1, os.WNOHANG)[0]:
            pass


class KilledBrowser:
    """One Chromium at a time on one profile, started as a process group of its own (it is its
    group's leader), so that one signal kills every process of it at once: the browser, its storage
    service and the page's renderer alike."""

    def __init__(self, profile, log):
        self.profile = profile
        self.log = log
        self.pid = None

    def start(self, url):
        self.pid = os.posix_spawn(
            h.CHROMIUM, [h.CHROMIUM, *CHROMIUM_FLAGS, f"--user-data-dir={self.profile}", url], os.environ,
            file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                          (os.POSIX_SPAWN_OPEN, 2, str(self.log), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)],
            setsid=True)

    def ended(self):
        """How the browser ended by itself, or None while it runs."""
        try:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
        except ChildProcessError:  # reaped as a stray
            return "ended"
        return f"ended with status {status}" if pid else None

    def kill(self):
        if self.pid is None:
            return
        with contextlib.suppress(ProcessLookupError):
            os.killpg(self.pid, signal.SIGKILL)
        # This process reaps what the browser leaves behind (it is their subreaper), and none of the
        # group is left once none is left to reap: a process whose parent has ended is handed here
        # before that parent can be reaped.
        with contextlib.suppress(ChildProcessError):
            while True:
                os.waitpid(-self.pid, 0)
        self.pid = None
        # Every process that held the profile is gone, so its locks are stale: they go, or a new
        # Chromium whose process id has come to the dead one's would take the profile for held.
        for name in PROFILE_LOCKS:
            with contextlib.suppress(FileNotFoundError):
                os.unlink(self.profile / name)

    def console(self):
        """The end of what the browser said, for a message."""
        with contextlib.suppress(OSError):
            lines = self.log.read_text(errors="replace").splitlines()
            return "\n".join(line for line in lines[-400:] if "CONSOLE" in line or "FATAL" in line)[-3000:]
        return ""


class Reported:
    """What the test knows was written: what the writers reported."""

    def __init__(self, reports):
        self.catches = {n for what, n, _ in reports if what == "c"}
        self.last_save = max((n for what, n, _ in reports if what == "s"), default=-1)
        # Spot n is the writers' spot_name(n).
        self.depths = {f"new{n}.png": depth for what, n, depth in reports if what == "d"}


class Lane:
    """One browser's kills, on a profile of its own. A first writer left alone for three rounds tells
    how long they take; each writer after it is killed at a moment drawn within that time of its
    being ready, and the records the next one finds are held against everything reported before."""

    timed_rounds = 3

    def __init__(self, test, index, kills, seed, server, folder, stop):
        self.test = test
        self.index = index
        self.kills = kills
        self.random = random.Random(f"{seed}/{index}")
        self.posted = server.posted
        self.url = server.url
        self.stop = stop
        self.browser = KilledBrowser(folder / f"profile-{index}", folder / f"browser-{index}.log")
        self.run = 0
        self.killed = 0
        self.window = 0.0   # seconds after a writer is ready within which it is killed
        self.journal = ""   # the journal as last checked: from then on it only grows
        self.log = ""       # the cooler's log as last checked, which only grows too
        self.records = 0    # the journal's records then
        self.reported = Reported([])

    def kill_writers(self):
        try:
            self.time_rounds()
            while self.killed < self.kills and not self.stop.is_set():
                run = self.open_writer()
                self.wait(lambda: self.last_report(run, "r"), "report that it is ready to write")
                time.sleep(self.random.uniform(0, self.window))
                self.browser.kill()
                self.killed += 1
                reap_strays()
                end = self.last_report(run, "e")
                self.test.assertIsNone(end, f"{self.where()}: the writer stopped by itself ({end})")
            if not self.stop.is_set():
                self.open_writer("check")
        except BaseException:
            self.stop.set()
            raise
        finally:
            self.browser.kill()

    def time_rounds(self):
        run = self.open_writer(f"rounds={self.timed_rounds}")
        end = self.wait(lambda: self.last_report(run, "e"), "report of the end of its rounds")
        self.test.assertEqual(end[1], 0, f"{self.where()}: the writer of timed rounds failed")
        # Kills fall anywhere in that first part of a writer's life, in 20 ms at least: a busy machine
        # may not run the writer at once.
        self.window = min(max(self.last_report(run, "t")[1] / 1e6, 0.02), 1.0)
        self.browser.kill()

    def open_writer(self, *asks):
        """Starts the browser on a writer and holds the records it finds against everything the
        writers before it reported; the writer's run, to find its reports by."""
        self.run += 1
        run = (self.index, self.run)
        query = urllib.parse.urlencode({"lane": self.index, "run": self.run})
        url = f"{self.url}writer.html?{query}" + "".join(f"&{ask}" for ask in asks)
        # A browser started on a profile its killed predecessor left may itself crash as it starts (on
        # a loaded machine Chromium has, with a SIGSEGV of its own) before the page ran at all: it is
        # started again, a few times, since what is tested is the records, not Chromium's start.
        for attempt in range(3):
            self.browser.start(url)
            check = self.wait(lambda: self.posted.check(run), "check of the records",
                              crash_before_page=attempt < 2)
            if check is not None:
                break
            self.browser.kill()
        # Every report of the writers killed before came before this browser was started.
        self.reported = Reported([report for earlier in range(1, self.run)
                                  for report in self.posted.reported((self.index, earlier))])
        self.hold(check)
        return run

    def hold(self, check):
        t, where, reported = self.test, self.where(), self.reported
        t.assertTrue(check["journal"].startswith(self.journal), f"{where}: a journal record kept before has changed")
        t.assertTrue(check["log"].startswith(self.log), f"{where}: a cooler record kept before has changed")
        self.journal, self.log, self.records = check["journal"], check["log"], len(check["journal_records"])
        for n, letter in enumerate(check["journal_records"], 1):
            what = "no record" if letter == "t" else "another catch"
            t.assertEqual(letter, "w", f"{where}: the journal's record {n} is {what}")
        t.assertFalse(check["journal_torn"], f"{where}: the journal ends in a torn record")
        for n, letter in enumerate(check["records"], 1):
            what = "torn or shifted" if letter == "t" else "not the journal's next kept catch"
            t.assertEqual(letter, "w", f"{where}: the cooler's record {n} is {what}")
        t.assertEqual(check["torn_lines"], 0, f"{where}: the log ends in a torn record")
        if reported.catches:
            last = max(reported.catches)
            t.assertGreaterEqual(self.records, last, f"{where}: catch {last} was reported kept but is gone")

        if reported.last_save >= 0:
            t.assertTrue(check["settings"], f"{where}: the settings file is gone")
        if check["settings"]:
            t.assertNotEqual(check["save"], -1, f"{where}: the settings are torn: not all of one save")
            t.assertGreaterEqual(check["save"], reported.last_save,
                                 f"{where}: the settings are older than the last save reported")
        for spot, depth in reported.depths.items():
            t.assertIn(spot, check["depths"], f"{where}: the depth of {spot} is gone")
            t.assertEqual(check["depths"][spot], depth, f"{where}: the depth of {spot}")

    def wait(self, condition, what, crash_before_page=False):
        """Waits for condition() to hold; fails when the browser ends first, or does not get there.
        With crash_before_page, a browser that ended before its page posted anything gives None."""
        deadline = time.monotonic() + h.PATIENCE
        while not self.posted.wait(condition, 0.25):
            ended = self.browser.ended()
            if ended and crash_before_page and not self.posted.reported((self.index, self.run)):
                return None
            if ended or time.monotonic() > deadline:
                self.test.fail(f"{self.where()}: the writer's page posted no {what}; the browser "
                               f"{ended or f'still runs after {h.PATIENCE:.0f} s'}\n{self.browser.console()}")
        return condition()

    def last_report(self, run, what):
        return next((r for r in reversed(self.posted.reported(run)) if r[0] == what), None)

    def where(self):
        return f"browser {self.index}, after {self.killed} of its kills"


class KilledWhileWriting(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = WriterServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_nothing_reported_kept_is_lost_and_nothing_is_torn(self):
        kills = environment_number("KELVARA_KILLS", DEFAULT_KILLS)
        seed = environment_number("KELVARA_KILL_SEED", random.SystemRandom().randrange(1 << 32))
        browsers = max(1, min(environment_number("KELVARA_KILL_BROWSERS", 4), kills))
        print(f"\nkill moments drawn from seed {seed} (KELVARA_KILL_SEED={seed} draws them again)", flush=True)
        # The killed browsers' processes are handed to this one to be reaped, not left as zombies.
        PR_SET_CHILD_SUBREAPER = 36
        self.assertEqual(ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0)
        # In memory where the machine has such a folder: a killed browser leaves there exactly what it
        # would leave on a disk, and the syncs each kept record waits for cost nothing.
        in_memory = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
        folder = pathlib.Path(tempfile.mkdtemp(prefix="kelvara-kills-", dir=in_memory))
        self.addCleanup(shutil.rmtree, folder, True)

        started = time.monotonic()
        stop = threading.Event()
        lanes = [Lane(self, i, kills // browsers + (i < kills % browsers), seed, self.server, folder, stop)
                 for i in range(browsers)]
        with futures.ThreadPoolExecutor(browsers) as pool:
            done = [pool.submit(lane.kill_writers) for lane in lanes]
            futures.wait(done, return_when=futures.FIRST_EXCEPTION)
            for lane_done in done:
                lane_done.result()
        reap_strays()

        catches = sum(len(lane.reported.catches) for lane in lanes)
        records = sum(lane.records for lane in lanes)
        depths = sum(len(lane.reported.depths) for lane in lanes)
        windows = ", ".join(f"{lane.window * 1000:.0f}" for lane in lanes)
        print(f"{sum(lane.killed for lane in lanes)} kills in {browsers} browsers, each within its writer's first "
              f"{windows} ms; {catches} catches and {depths} spot depths reported written, all there, in "
              f"{records} whole records; seed {seed}; {time.monotonic() - started:.0f} s", flush=True)


if __name__ == "__main__":
    h.main()
