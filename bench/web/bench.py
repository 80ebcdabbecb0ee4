"""Figures for the game's page in headless Chromium, measured side by side in one run against a bare
WebGL2 page that only clears: frames per second (on the menu and late in an autopilot chase), the
CPU of all the browser's processes per second and per frame, the time from navigation to the first
drawn frame, and the gzipped download."""

import argparse
import gzip
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from webdriver.cdp import Browser  # noqa: E402
from webdriver.game import Game  # noqa: E402
from webdriver.probe import PROBE  # noqa: E402
from webdriver.server import Server  # noqa: E402

SIZE = (450, 800)
TODAY = "2026-06-01T10:00:00"


def download_size(site):
    rows = []
    for dirpath, _, files in os.walk(site):
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            with open(path, "rb") as f:
                data = f.read()
            rows.append((os.path.relpath(path, site), len(data), len(gzip.compress(data, 9))))
    return sorted(rows, key=lambda r: -r[2])


def measure(browser, page, seconds):
    """Frame timing from the page's probe and the browser's CPU over the same seconds."""
    page.eval("__probe.start()")
    c0, t0 = browser.cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    stats = page.eval("__probe.stop()")
    wall = time.monotonic() - t0
    stats["cpuPerSecond"] = (browser.cpu_seconds() - c0) / wall
    stats["cpuPerFrameMs"] = 1000 * stats["cpuPerSecond"] / stats["fps"] if stats["fps"] else None
    return stats


def first_frame(browser, url, ready, tries):
    """Median milliseconds from navigation start to the first animation frame that drew."""
    times = []
    for _ in range(tries):
        context = browser.new_context()
        page = browser.new_page(context, *SIZE)
        page.add_script_on_load(PROBE)
        page.goto(url)
        page.wait_for(ready, timeout=60)
        times.append(page.eval("__probe.firstAt"))
        page.close()
        browser.send("Target.disposeBrowserContext", {"browserContextId": context})
    return statistics.median(times)


def row(name, s, bare=None):
    """One measurement: the frame rate and intervals, the main thread's time in the frame callback
    ("work"), and the CPU of all the browser's processes (SwiftShader draws on the CPU too)."""
    text = "%-30s %5.1f fps  interval p50 %4.1f p99 %4.1f ms  late %d/%d  work %4.2f ms  CPU %4.2f s/s %5.1f ms/frame" % (
        name, s["fps"], s["intervalP50"], s["intervalP99"], s["late"], s["frames"], s["workMean"],
        s["cpuPerSecond"], s["cpuPerFrameMs"] or 0)
    if bare and bare.get("cpuPerFrameMs") and s.get("cpuPerFrameMs"):
        text += " (%.1fx bare)" % (s["cpuPerFrameMs"] / bare["cpuPerFrameMs"])
    return text


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    ap.add_argument("--seconds", type=float, default=8, help="length of each steady measurement")
    ap.add_argument("--chase-from", type=float, default=80, help="run seconds where the late measurement starts")
    ap.add_argument("--chase-to", type=float, default=90)
    ap.add_argument("--loads", type=int, default=3, help="page loads for the first-frame time")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("web-bench: no site in %s (scripts/web builds it)" % args.site)

    files = download_size(args.site)
    total_raw = sum(r[1] for r in files)
    total_gz = sum(r[2] for r in files)
    print("download (gzip -9):")
    for name, raw, gz in files:
        print("  %-28s %9.2f MB raw %7.2f MB gzipped" % (name, raw / 1e6, gz / 1e6))
    print("  %-28s %9.2f MB raw %7.2f MB gzipped" % ("total", total_raw / 1e6, total_gz / 1e6))

    with Server({"/": args.site, "/bench/": HERE}) as server, Browser(width=SIZE[0], height=SIZE[1]) as browser:
        game_url = server.url("/index.html?now=%s&seed=4" % TODAY)
        clear_url = server.url("/bench/clear.html")
        print("browser: %s, WebGL2 on SwiftShader, %dx%d" % (browser.version["product"], *SIZE))
        ff_clear = first_frame(browser, clear_url, "window.bench && bench.frame > 0", args.loads)
        ff_game = first_frame(browser, game_url, "window.pursuit && pursuit.frame > 0", args.loads)
        print("navigation to first frame:  bare page %6.0f ms   game %6.0f ms  (median of %d fresh loads)" % (
            ff_clear, ff_game, args.loads))

        context = browser.new_context()
        page = browser.new_page(context, *SIZE)
        page.add_script_on_load(PROBE)
        page.goto(clear_url)
        page.wait_for("bench.frame > 30")
        clear = measure(browser, page, args.seconds)
        page.close()
        print(row("bare WebGL2 page (clear only)", clear))

        page = browser.new_page(context, *SIZE)
        page.add_script_on_load(PROBE)
        game = Game(page, server.url("/index.html"))
        game.open({"now": TODAY, "seed": 4, "autopilot": 1})
        game.wait_panel("DailyBonus")
        game.click_at(60, SIZE[1] - 40)
        game.wait_panel("MainMenu")
        time.sleep(1)
        menu = measure(browser, page, args.seconds)
        print(row("game: main menu", menu, clear))

        # The developer section's switch keeps the car from harm, so the autopilot lasts to the
        # busiest minutes of the chase (every pool full, missiles, the helicopter).
        for name in ("SettingBtn", "DevToolsBtn", "noColliderToggle", "SettingCloseBtn", "CarVsCopsBtn", "StartBtn"):
            game.click(name)
            time.sleep(0.3)
        game.wait_until(lambda s: s["topPanel"] == "InGame", what="the chase")
        time.sleep(2)
        early = measure(browser, page, args.seconds)
        print(row("game: chase, first seconds", early, clear))
        snap = game.wait_until(lambda s: s["inGameTime"] >= args.chase_from or s["topPanel"] != "InGame",
                               timeout=args.chase_from + 60, what="the late chase", interval=0.5)
        if snap["topPanel"] != "InGame":
            print("the chase ended (%s) at %.1f s, before the late measurement" % (snap["gameState"], snap["inGameTime"]))
        else:
            t0 = snap["inGameTime"]
            late = measure(browser, page, max(1.0, args.chase_to - t0))
            snap = game.snapshot()
            print(row("game: chase %.0f-%.0f s" % (t0, snap["inGameTime"]), late, clear))
            print("  at %.0f s: %d cops, %d big, %d missiles, %d helicopters, state %s" % (
                snap["inGameTime"], snap["enemies"]["small"], snap["enemies"]["big"], snap["enemies"]["missile"],
                snap["enemies"]["helicopter"], snap["gameState"]))
        if page.errors:
            print("page errors:", page.errors[:3])


if __name__ == "__main__":
    main()
