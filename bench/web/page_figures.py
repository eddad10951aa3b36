#!/usr/bin/python3
"""The page's figures in Debian's headless Chromium, on the built site (build-web/page/site):

  - from opening the page on 127.0.0.1 to its first frame, and the game's own start-up (from the
    program's start to its first picture);
  - frames shown a second and the longest gap between two, over 10 s with the pointer moving the
    grip every tick;
  - bench_frame's busy frame drawn in the page (bench/web/frame_page.cpp, from the page build's
    bench/web/bench-site), beside the Linux bench_frame of the same minutes when build/ has it;
  - the download: every file of the site, gzipped at level 9 as a host would send it.

    bench/web/page_figures.py [site folder] [runs]
"""
import json
import subprocess
import gzip
import pathlib
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web" / "page"))
import page_harness as h  # noqa: E402

MOVE_EVERY_TICK = """
const canvas = document.getElementById('screen');
let t = 0;
window.benchMover = setInterval(() => {
  const r = canvas.getBoundingClientRect();
  t += 1;
  const x = r.left + r.width * (0.45 + 0.2 * Math.sin(t / 20)), y = r.top + r.height * (0.5 + 0.1 * Math.cos(t / 15));
  window.dispatchEvent(new PointerEvent('pointermove', { clientX: x, clientY: y }));
}, 1000 / 60);
"""


def one_run(server, site):
    with tempfile.TemporaryDirectory() as profile:
        browser = h.Browser(profile, width=900, height=850)
        try:
            browser.driver.get(server.url + "index.html?lang=ja")
            h.wait_until(lambda: browser.page("kelvaraPage.firstPicture !== undefined"), "the first frame")
            first_frame = browser.js("return kelvaraPage.firstPicture")  # ms since the page's navigation
            start_up = browser.js("return kelvaraPage.firstPicture - kelvaraPage.gameStarted")
            browser.wait_frames(60)
            browser.js(MOVE_EVERY_TICK)
            browser.wait_frames(30)
            before = browser.frames()
            began = browser.js("return performance.now()")
            h.wait_until(lambda: browser.js("return performance.now()") - began >= 10000, "10 s of play")
            frames = browser.frames() - before
            seconds = (browser.js("return performance.now()") - began) / 1000
            times = browser.js("return kelvaraPage.frameTimes.slice(-500)")
            gaps = [b - a for a, b in zip(times, times[1:])]
            return {"first frame ms": first_frame, "start-up ms": start_up, "frames a second": frames / seconds,
                    "longest gap ms": max(gaps)}
        finally:
            browser.quit()


def busy_frame(site):
    """The busy frame's median ms in the page, and the Linux figure of the same moment (or None)."""
    bench_site = site.parent / "bench" / "web" / "bench-site"
    server = h.Server(bench_site)
    linux = pathlib.Path(__file__).resolve().parents[2] / "build" / "bench" / "bench_frame"
    try:
        with tempfile.TemporaryDirectory() as profile:
            browser = h.Browser(profile, width=900, height=850)
            try:
                browser.driver.get(server.url + "frame.html")
                result = h.wait_until(lambda: browser.page("kelvaraPage.benchResult"), "the busy frame's figure",
                                      patience=180)
            finally:
                browser.quit()
    finally:
        server.stop()
    linux_ms = None
    if linux.exists():
        out = subprocess.run([str(linux), "--benchmark_filter=^frame/", "--benchmark_format=json"],
                             capture_output=True, text=True, check=True).stdout
        rows = json.loads(out)["benchmarks"]
        linux_ms = next(r["real_time"] for r in rows if r.get("aggregate_name") == "median")
    return result, linux_ms


def main():
    site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web/page/site").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    h.SITE = site
    server = h.Server(site)
    try:
        results = [one_run(server, site) for _ in range(runs)]
    finally:
        server.stop()
    for key in results[0]:
        values = [r[key] for r in results]
        print(f"{key:>22}: median {statistics.median(values):8.1f}   runs {', '.join(f'{v:.1f}' for v in values)}")
    frame, linux_ms = busy_frame(site)
    line = f"{'busy frame':>22}: page {frame['median']:.3f} ms (fastest {frame['fastest']:.3f}, slowest {frame['slowest']:.3f})"
    if linux_ms is not None:
        line += f", Linux {linux_ms:.3f} ms, ratio {frame['median'] / linux_ms:.2f}"
    print(line + f"; shares of ticks with each part {frame['shares']}")
    raw = sum(p.stat().st_size for p in site.rglob("*") if p.is_file())
    packed = sum(len(gzip.compress(p.read_bytes(), 9)) for p in site.rglob("*") if p.is_file())
    print(f"{'download':>22}: {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzipped")


if __name__ == "__main__":
    main()
