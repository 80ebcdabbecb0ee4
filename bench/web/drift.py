"""How far the same run drifts apart on the desktop and in the browser.

A desktop run is recorded (--record): the daily bonus collected, the developer switch that keeps
the car from harm, a CarVsCops chase driven by the autopilot. Its input, rounded to whole pixels as
a browser's mouse gives them, is replayed frame for frame with a fixed frame time on the desktop
(--script, --dump every frame) and in the page (mouse events sent while the page waits between
frames). The two runs' snapshots are compared frame by frame: floating-point results that differ
in the last bits (the C libraries' mathematics) grow through the physics into another run. The
desktop game and the site must be built from the same source (scripts/web-bench drift sees to it)."""

import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from webdriver.cdp import Browser  # noqa: E402
from webdriver.game import Game  # noqa: E402
from webdriver.server import Server  # noqa: E402

SIZE = (450, 800)
DT = "0.0166667"
TODAY = "2026-06-01T10:00:00"
SEED = 4
# (frame, action): the bonus collected by a press in an empty corner, the developer section's
# switch that keeps the car from harm (so the autopilot lasts to the busy minutes), the chase started.
STEPS = [(30, ("down", 60, SIZE[1] - 40)), (33, ("up",)), (40, ("tap", "SettingBtn")), (50, ("tap", "DevToolsBtn")),
         (60, ("tap", "noColliderToggle")), (70, ("tap", "SettingCloseBtn")), (80, ("tap", "CarVsCopsBtn")),
         (100, ("tap", "StartBtn"))]

# After every game frame, the members compared: the frame, the player, the score and every enemy.
RECORDER = r"""
(() => {
  const raf = window.requestAnimationFrame.bind(window);
  const r = { rows: [], last: -1, on: false };
  window.__drift = r;
  window.requestAnimationFrame = (cb) => raf((t) => {
    cb(t);
    if (!r.on || !window.pursuit) return;
    const f = window.pursuit.frame;
    if (f === r.last) return;
    r.last = f;
    const s = JSON.parse(window.pursuit.snapshot());
    r.rows.push(reduce(s));
  });
  function reduce(s) {
    return [s.frame, s.player.pos, s.player.heading, s.score, s.gameState,
            (s.enemyList || []).map(e => [e.kind, e.pos])];
  }
  r.reduce = reduce;
})();
"""


def reduce(s):
    return [s["frame"], s["player"]["pos"], s["player"]["heading"], s["score"], s["gameState"],
            [[e["kind"], e["pos"]] for e in s.get("enemyList", [])]]


def run_desktop(binary, args, work, name):
    cmd = [binary, "--headless", "--dt", DT, "--size", "%dx%d" % SIZE, "--seed", str(SEED), "--now", TODAY,
           "--lang", "en_US", "--prefs", os.path.join(work, name + ".db")] + args
    subprocess.run(cmd, check=True, capture_output=True)


def recorded_input(binary, frames, work):
    """The autopilot's run recorded, as [(frame, kind, x, y)] in window pixels from the top-left,
    rounded to whole pixels."""
    script = os.path.join(work, "start.jsonl")
    with open(script, "w") as f:
        for frame, action in STEPS:
            if action[0] == "down":
                # Scripts give pointer positions from the bottom-left.
                f.write(json.dumps({"frame": frame, "down": [action[1], SIZE[1] - action[2]]}) + "\n")
            elif action[0] == "up":
                f.write(json.dumps({"frame": frame, "up": True}) + "\n")
            else:
                f.write(json.dumps({"frame": frame, "tap": action[1]}) + "\n")
    record = os.path.join(work, "record.jsonl")
    run_desktop(binary, ["--autopilot", "--script", script, "--record", record, "--frames", str(frames)], work, "rec")
    actions = []
    with open(record) as f:
        for line in f:
            a = json.loads(line)
            for kind in ("down", "move"):
                if kind in a:
                    actions.append((a["frame"], kind, round(a[kind][0]), round(SIZE[1] - a[kind][1])))
            if "up" in a:
                actions.append((a["frame"], "up", None, None))
    return actions


def desktop_rows(binary, actions, frames, work):
    script = os.path.join(work, "replay.jsonl")
    with open(script, "w") as f:
        for frame, kind, x, y in actions:
            if kind == "up":
                f.write(json.dumps({"frame": frame, "up": True}) + "\n")
            else:
                f.write(json.dumps({"frame": frame, kind: [x, SIZE[1] - y]}) + "\n")
    dump = os.path.join(work, "dump.jsonl")
    # Each run on a store of its own: a second run on the first's would start on another day's menu.
    runs = len([n for n in os.listdir(work) if n.startswith("replay")])
    run_desktop(binary, ["--script", script, "--dump", dump, "--dump-every", "1", "--frames", str(frames)],
                work, "replay-%d" % runs)
    with open(dump) as f:
        return [reduce(json.loads(line)) for line in f]


def web_rows(site, actions, frames):
    with Server({"/": site}) as server, Browser(width=SIZE[0], height=SIZE[1]) as browser:
        page = browser.new_page(browser.new_context(), *SIZE)
        page.add_script_on_load(RECORDER)
        game = Game(page, server.url("/index.html"))
        first = actions[0][0]
        game.open({"now": TODAY, "seed": SEED, "dt": DT, "lang": "en_US"}, hold_at=first - 1)
        game.wait_held()
        page.eval("__drift.rows = []; __drift.on = true")
        rows = []
        x = y = 0
        for frame, kind, ax, ay in actions:
            if frame > frames:
                break
            # Sent while the page waits after frame-1: the game reads it in frame.
            game.run_to(frame - 1)
            if kind == "up":
                page.mouse_up(x, y)
                continue
            x, y = game.to_css(ax, ay)
            if kind == "down":
                page.mouse_move(x, y)
                page.mouse_down(x, y)
            else:
                page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y, "button": "left",
                                                       "buttons": 1})
        game.run_to(frames)
        page.eval("__drift.on = false")
        count = page.eval("__drift.rows.length")
        for at in range(0, count, 500):
            rows += page.eval("__drift.rows.slice(%d, %d)" % (at, at + 500))
        errors = page.errors
    return rows, errors


def compare(desk, web, dt):
    by_frame = {r[0]: r for r in web}
    first_player = first_enemy = first_score = first_state = None
    windows = {}
    compared = 0
    for d in desk:
        w = by_frame.get(d[0])
        if w is None:
            continue
        compared += 1
        frame = d[0]
        dp = max(abs(a - b) for a, b in zip(d[1], w[1]))
        if dp > 0 and first_player is None:
            first_player = frame
        de = 0.0
        if [e[0] for e in d[5]] != [e[0] for e in w[5]]:
            de = float("inf")
        else:
            for a, b in zip(d[5], w[5]):
                de = max(de, max(abs(x - y) for x, y in zip(a[1], b[1])))
        if de > 0 and first_enemy is None:
            first_enemy = frame
        if d[3] != w[3] and first_score is None:
            first_score = frame
        if d[4] != w[4] and first_state is None:
            first_state = frame
        key = int(frame * dt // 10) * 10
        wnd = windows.setdefault(key, [0.0, 0.0])
        wnd[0] = max(wnd[0], dp)
        wnd[1] = max(wnd[1], de)
    return compared, first_player, first_enemy, first_score, first_state, windows


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    ap.add_argument("--desktop", default=os.path.join(ROOT, "build", "pursuit"))
    ap.add_argument("--also", action="append", default=[], metavar="BINARY",
                    help="another desktop build to set beside the page (e.g. one with other mathematics)")
    ap.add_argument("--frames", type=int, default=5400, help="frames compared (60 a second)")
    args = ap.parse_args()
    dt = float(DT)
    with tempfile.TemporaryDirectory(prefix="pursuit-drift-") as work:
        actions = recorded_input(args.desktop, args.frames, work)
        desks = [(b, desktop_rows(b, actions, args.frames, work)) for b in [args.desktop] + args.also]
    web, errors = web_rows(args.site, actions, args.frames)
    print("input: %d recorded pointer actions over %d frames, replayed on both" % (len(actions), args.frames))
    for binary, desk in desks:
        compared, fp, fe, fs, fst, windows = compare(desk, web, dt)
        print("\n%s against the page: %d frames compared (desktop %d, web %d)" % (
            os.path.relpath(binary, ROOT), compared, len(desk), len(web)))
        print("first frame that differs: player %s, enemies %s, score %s, game state %s" % (fp, fe, fs, fst))
        print("largest difference per 10 s of the run (world units):")
        print("  %8s %14s %14s" % ("seconds", "player", "enemies"))
        for key in sorted(windows):
            p, e = windows[key]
            print("  %3d-%-4d %14.3g %14s" % (key, key + 10, p, "%.3g" % e if e != float("inf") else "kinds differ"))
    if len(desks) > 1:
        a, b = desks[0][1], desks[1][1]
        same = sum(1 for x, y in zip(a, b) if x == y)
        first = next((x[0] for x, y in zip(a, b) if x != y), None)
        print("\nthe two desktop builds: %d of %d frames alike, first difference at %s" % (same, len(a), first))
    if errors:
        print("page errors:", errors[:3])


if __name__ == "__main__":
    main()
