"""The game's page as a test sees it: its snapshots, its controls by name, and its frames held
and released so that a picture or an input lands on a chosen frame."""

import base64
import json
import time
import urllib.parse

from .cdp import CdpError

# Runs before the page's own scripts. The game's frame loop asks for one animation frame at a
# time; while `hold` is set and the game has reached that frame, the request waits here, so the
# canvas keeps showing that frame and input sent meanwhile is read on the next one.
FRAME_GATE = r"""
(() => {
  const raf = window.requestAnimationFrame.bind(window);
  const gate = { hold: null, waiting: [], onHeld: [] };
  window.__gate = gate;
  gate.frame = () => (window.pursuit && typeof window.pursuit.frame === "number") ? window.pursuit.frame : -1;
  window.requestAnimationFrame = (cb) => {
    if (gate.hold !== null && gate.frame() >= gate.hold) {
      gate.waiting.push(cb);
      for (const resolve of gate.onHeld.splice(0)) resolve(gate.frame());
      return 0;
    }
    return raf(cb);
  };
  gate.release = () => { const w = gate.waiting.splice(0); for (const cb of w) raf(cb); };
  gate.held = () => gate.waiting.length > 0 && gate.frame() >= gate.hold;
  // Resolves with the frame once the game has reached frame n and waits.
  gate.runTo = (n) => new Promise((resolve) => {
    gate.hold = n;
    if (gate.held()) { resolve(gate.frame()); return; }
    gate.onHeld.push(resolve);
    gate.release();
  });
  gate.free = () => { gate.hold = null; gate.release(); };
})();
"""


def query(options):
    """URL query for the page from command-line-like options: {"seed": 7, "autopilot": True}."""
    items = []
    for key, value in options.items():
        if value is True:
            value = 1
        if value is None or value is False:
            continue
        items.append((key, str(value)))
    return urllib.parse.urlencode(items)


class Game:
    """One tab showing the game's page."""

    def __init__(self, page, site_url):
        self.page = page
        self.site_url = site_url
        self._gated = False

    def open(self, options=None, hold_at=None, wait=True, timeout=60):
        """Loads the page with the options; with hold_at the game stops at that frame."""
        if not self._gated:
            self.page.add_script_on_load(FRAME_GATE)
            self._gated = True
        q = query(options or {})
        url = self.site_url + ("?" + q if q else "")
        self.page.goto(url, timeout=timeout)
        if hold_at is not None:
            self.page.eval("window.__gate.hold = %d" % hold_at)
        if wait:
            self.wait_running(timeout)

    def reload(self, wait=True, timeout=60):
        self.page.reload(timeout=timeout)
        if wait:
            self.wait_running(timeout)

    def wait_running(self, timeout=60):
        """Until the game has drawn a frame."""
        self.page.wait_for("window.pursuit && window.pursuit.frame > 0", timeout=timeout)

    @property
    def frame(self):
        return self.page.eval("window.pursuit ? window.pursuit.frame : -1")

    def snapshot(self):
        text = self.page.eval("window.pursuit && window.pursuit.snapshot()")
        if not text:
            raise CdpError("the page has no snapshot yet")
        return json.loads(text)

    def wait_until(self, predicate, timeout=30, what="the condition", interval=0.05):
        """Polls snapshots until predicate(snapshot) is truthy; returns that snapshot."""
        deadline = time.monotonic() + timeout
        snap = None
        while time.monotonic() < deadline:
            try:
                snap = self.snapshot()
            except CdpError:
                snap = None
            if snap is not None and predicate(snap):
                return snap
            time.sleep(interval)
        brief = None if snap is None else {k: snap.get(k) for k in ("frame", "topPanel", "gameState", "coins")}
        raise AssertionError("waited %s s for %s; last snapshot %s" % (timeout, what, brief))

    # The panel object each top panel shows: the first frame names DailyBonus as its top panel
    # before the store has been read, with nothing shown.
    PANEL_OBJECTS = {"DailyBonus": "DailyBonus", "MainMenu": "MainMenuPnl", "ShopPnl": "CarShopPnl",
                     "SettingPnl": "SettingPnl", "QuitPnl": "QuitPnl", "SubModeStart": "SubModeStartPnl",
                     "InGame": "GamePnl", "GameOver": "GameOverPnl", "Revive": "RevivePnl"}

    def wait_panel(self, top_panel, timeout=30):
        """Until the game's top panel is that one and its panel is shown: that snapshot."""
        shown = self.PANEL_OBJECTS.get(top_panel)

        def there(s):
            return s.get("topPanel") == top_panel and (shown is None or s.get("panels", {}).get(shown, True))
        return self.wait_until(there, timeout, "topPanel " + top_panel)

    def wait_control(self, name, timeout=30):
        """Until the control is shown and has stopped moving (panels slide in): that snapshot."""
        seen = []

        def steady(s):
            rect = s.get("controls", {}).get(name)
            seen.append(rect)
            return rect is not None and seen[-3:] == [rect] * 3
        return self.wait_until(steady, timeout, "control " + name)

    def wait_frames(self, n, timeout=30):
        target = self.frame + n
        self.page.wait_for("window.pursuit.frame >= %d" % target, timeout=timeout)

    # --- where things are ---

    def canvas_box(self):
        """The canvas's CSS box and its drawing-buffer size: [left, top, width, height, bufW, bufH]."""
        return self.page.eval("""(() => { const c = document.querySelector('canvas');
            const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height, c.width, c.height]; })()""")

    def to_css(self, x, y):
        """Window pixels (origin top-left, as snapshots give them) to the page's CSS pixels."""
        left, top, width, height, bw, bh = self.canvas_box()
        return left + x * width / bw, top + y * height / bh

    def control_centre(self, name):
        snap = self.wait_control(name)
        l, t, r, b = snap["controls"][name]
        return self.to_css((l + r) / 2, (t + b) / 2)

    # --- input ---

    def click(self, name):
        """A mouse click on the middle of the named control, once it has stopped moving."""
        x, y = self.control_centre(name)
        self.page.click(x, y)

    def touch_tap(self, name):
        x, y = self.control_centre(name)
        self.page.tap(x, y)

    def click_at(self, x, y):
        self.page.click(*self.to_css(x, y))

    # --- held frames ---

    def wait_held(self, timeout=60):
        self.page.wait_for("window.__gate.held()", timeout=timeout, interval=0.02)

    def run_to(self, frame, timeout=60):
        """Lets the game run on to the frame and wait there; returns the frame it waits after."""
        return self.page.eval("window.__gate.runTo(%d)" % frame, timeout=timeout)

    def free(self):
        self.page.eval("window.__gate.free()")

    def canvas_png(self):
        """The canvas as the page shows it, as PNG bytes."""
        left, top, width, height, _, _ = self.canvas_box()
        data = self.page.send("Page.captureScreenshot", {
            "format": "png", "clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}})["data"]
        return base64.b64decode(data)
