"""What every browser test shares: one headless Chromium, the site served on 127.0.0.1, and a
fresh storage partition per test so that no test sees another's saved game."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from webdriver.cdp import Browser  # noqa: E402
from webdriver.game import Game  # noqa: E402
from webdriver.server import Server  # noqa: E402

SITE = os.environ.get("PURSUIT_SITE", os.path.join(ROOT, "build-web", "site"))
DESKTOP = os.environ.get("PURSUIT_DESKTOP", os.path.join(ROOT, "build", "pursuit"))
SIZE = (450, 800)
TODAY = "2026-06-01T10:00:00"

_shared = {}


def setUpModule():
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        raise unittest.SkipTest("no site in %s (scripts/web builds it)" % SITE)
    _shared["server"] = Server({"/": SITE})
    _shared["browser"] = Browser(width=SIZE[0], height=SIZE[1])


def tearDownModule():
    if "browser" in _shared:
        _shared.pop("browser").close()
    if "server" in _shared:
        _shared.pop("server").close()


class BrowserTest(unittest.TestCase):
    """A test with its own storage partition; self.game is a tab in it."""

    def setUp(self):
        self.browser = _shared["browser"]
        self.site_url = _shared["server"].url("/index.html")
        self.context = self.browser.new_context()
        self.pages = []
        self.game = self.new_game()

    def tearDown(self):
        for page in self.pages:
            page.close()
        try:
            self.browser.send("Target.disposeBrowserContext", {"browserContextId": self.context})
        except Exception:
            pass

    def fresh_storage(self):
        """Closes this test's tabs and starts again on empty storage, in a new first tab."""
        for page in self.pages:
            page.close()
        self.browser.send("Target.disposeBrowserContext", {"browserContextId": self.context})
        self.context = self.browser.new_context()
        self.pages = []
        self.game = self.new_game()

    def new_game(self):
        page = self.browser.new_page(self.context, *SIZE)
        self.pages.append(page)
        return Game(page, self.site_url)

    def open(self, game=None, **options):
        game = game or self.game
        options.setdefault("now", TODAY)
        options.setdefault("seed", 4)
        game.open(options)
        return game

    @staticmethod
    def first_screen(game):
        """"DailyBonus" or "MainMenu", once the game shows one (on the first frame topPanel says
        DailyBonus before the store has been read, with no panel shown)."""
        snap = game.wait_until(lambda s: s["panels"].get("DailyBonus") or s["topPanel"] == "MainMenu",
                               what="the daily bonus or the menu")
        return "DailyBonus" if snap["panels"].get("DailyBonus") else "MainMenu"

    def collect_bonus(self, game=None):
        """A first start of the day shows the daily bonus; a tap anywhere collects it."""
        game = game or self.game
        self.assertEqual(self.first_screen(game), "DailyBonus")
        game.click_at(60, SIZE[1] - 40)
        return game.wait_panel("MainMenu")

    def assertNoPageErrors(self, game=None):
        page = (game or self.game).page
        self.assertEqual(page.errors, [], "uncaught exceptions on the page")


def desktop_screenshot(script_lines, frame, extra=(), seed=4, now=TODAY):
    """The desktop game's frame as PNG bytes: its window on SDL's offscreen driver, fixed frame time."""
    if not os.access(DESKTOP, os.X_OK):
        raise unittest.SkipTest("no desktop build at %s" % DESKTOP)
    work = tempfile.mkdtemp(prefix="pursuit-shot-")
    try:
        script = os.path.join(work, "script.jsonl")
        with open(script, "w") as f:
            f.write("".join(line + "\n" for line in script_lines))
        png = os.path.join(work, "shot.png")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        cmd = [DESKTOP, "--prefs", os.path.join(work, "prefs.db"), "--script", script, "--size", "%dx%d" % SIZE,
               "--dt", "0.0166667", "--seed", str(seed), "--now", now, "--lang", "en_US",
               "--screenshot", png, "--at-frame", str(frame)] + list(extra)
        run = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            raise AssertionError("desktop screenshot failed: %s" % run.stderr.strip())
        with open(png, "rb") as f:
            return f.read()
    finally:
        shutil.rmtree(work, ignore_errors=True)
