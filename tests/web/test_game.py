"""The game's page in headless Chromium, played with the mouse and with touch: every screen, both
modes, the saved game across reloads and tabs, and the pictures against the desktop's."""

import os
import re
import time
import unittest

from harness import (BrowserTest, SIZE, TODAY, desktop_screenshot, setUpModule, tearDownModule)  # noqa: F401
from webdriver import images
from webdriver.cdp import CdpError

W, H = SIZE


class Loading(BrowserTest):
    def test_first_start_draws_the_daily_bonus_and_keeps_drawing(self):
        self.open()
        snap = self.game.wait_panel("DailyBonus")
        for member in ("frame", "gameState", "gameMode", "coins", "player", "controls", "panels", "texts"):
            self.assertIn(member, snap)
        self.assertTrue(snap["panels"]["DailyBonus"])
        self.assertEqual(snap["texts"].get("DailyBonusCollectTxt"), "TAP ANYWHERE TO COLLECT")
        first = self.game.frame
        time.sleep(0.5)
        self.assertGreater(self.game.frame, first + 10, "the frame loop runs")
        self.assertNoPageErrors()

    def test_url_options_reach_the_game(self):
        # The language and the date come from the query, as from the command line.
        self.open(lang="zh_CN", now="2026-06-01T10:00:00")
        snap = self.game.wait_panel("DailyBonus")
        chinese = [t for t in snap["texts"].values() if any("\u4e00" <= ch <= "\u9fff" for ch in t)]
        self.assertGreaterEqual(len(chinese), 2, snap["texts"])

    def test_sound_starts_with_the_first_tap(self):
        # Browsers let a page's audio start only from a gesture: until then the context waits.
        state = ("window.Module && Module.SDL2 && Module.SDL2.audioContext ? "
                 "Module.SDL2.audioContext.state : 'no audio context'")
        self.open()
        self.game.wait_panel("DailyBonus")
        self.assertEqual(self.game.page.eval(state), "suspended")
        self.game.click_at(60, H - 40)
        self.game.page.wait_for("(%s) === 'running'" % state, timeout=5)

    def test_a_browser_without_webgl2_is_told_so(self):
        self.game.page.add_script_on_load("""
            const realGetContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
              return kind === 'webgl2' ? null : realGetContext.call(this, kind, ...rest);
            };""")
        self.game.open({"now": TODAY}, wait=False)
        text = self.game.page.wait_for(
            "/webgl/i.test(document.body.innerText) && document.body.innerText", timeout=20)
        self.assertRegex(text, "(?i)webgl ?2")
        time.sleep(0.3)
        self.assertLessEqual(self.game.frame, 0, "no frame is drawn without WebGL2")


class Screens(BrowserTest):
    def test_daily_bonus_pays_once_a_day_and_leads_to_the_menu(self):
        self.open()
        self.assertEqual(self.game.wait_panel("DailyBonus")["coins"], 0)
        snap = self.collect_bonus()
        self.assertEqual(snap["coins"], 40)
        for name in ("CarVsCopsBtn", "LoopDriveBtn", "OneHandBtn", "TwoHandBtn", "ShopBtn", "SettingBtn"):
            self.assertIn(name, snap["controls"])
        # The balance on the menu counts up to the new sum.
        self.game.wait_until(lambda s: s["texts"].get("CoinsNumTxt") == "40", what="40 coins shown")
        # The same day again: straight to the menu. The next day pays day two's 60.
        self.open()
        self.assertEqual(self.first_screen(self.game), "MainMenu")
        self.open(now="2026-06-02T09:00:00")
        self.assertEqual(self.collect_bonus()["coins"], 100)

    def test_menu_settings_and_steering_style(self):
        self.open()
        self.collect_bonus()
        self.game.click("TwoHandBtn")
        self.game.wait_until(lambda s: s["operateMode"] == "TwoHand", what="two-hand steering")
        self.game.click("SettingBtn")
        self.game.wait_panel("SettingPnl")
        self.game.wait_control("SoundBtn")
        self.game.click("SettingCloseBtn")
        self.game.wait_panel("MainMenu")
        # The steering style was saved: a reload comes back with it.
        self.game.reload()
        snap = self.game.wait_panel("MainMenu")
        self.assertEqual(snap["operateMode"], "TwoHand")
        self.assertEqual(self.game.page.errors, [])

    def test_shop_scrolls_and_closes(self):
        self.open()
        self.collect_bonus()
        self.game.click("ShopBtn")
        snap = self.game.wait_until(lambda s: s["topPanel"] == "ShopPnl" and "ShopScroll" in s["controls"],
                                    what="the shop")
        first = snap["shop"]["centredSkin"]
        # A drag right to left through the carousel brings the next car to the centre.
        y = (snap["controls"]["ShopScroll"][1] + snap["controls"]["ShopScroll"][3]) / 2
        page = self.game.page
        x0, yc = self.game.to_css(W * 0.8, y)
        x1, _ = self.game.to_css(W * 0.2, y)
        page.mouse_move(x0, yc)
        page.mouse_down(x0, yc)
        for k in range(1, 11):
            time.sleep(0.02)
            page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x0 + (x1 - x0) * k / 10, "y": yc,
                                                   "button": "left", "buttons": 1})
        page.mouse_up(x1, yc)
        snap = self.game.wait_until(lambda s: s.get("shop", {}).get("centredSkin") not in (None, first),
                                    what="another car centred")
        self.game.click("ShopCloseBtn")
        self.game.wait_panel("MainMenu")


def running(s):
    """A run in progress: the in-game screen, not paused and not over."""
    return s["topPanel"] == "InGame" and s["gameState"] in ("Start", "Playing")


class Runs(BrowserTest):
    def start(self, mode):
        if self.first_screen(self.game) == "DailyBonus":
            self.collect_bonus()
        self.game.click(mode + "Btn")
        self.game.wait_panel("SubModeStart")
        self.game.click("StartBtn")
        return self.game.wait_until(running, what="a run")

    def test_a_run_in_each_mode(self):
        for mode in ("CarVsCops", "LoopDrive"):
            with self.subTest(mode=mode):
                self.open()
                snap = self.start(mode)
                self.assertEqual(snap["gameMode"], mode)
                started = snap["inGameTime"]
                snap = self.game.wait_until(lambda s: s["inGameTime"] > started + 2, what="the run going on")
                self.assertTrue(snap["player"]["active"])
                self.assertIn("GameScoreTxt", snap["texts"])
                self.assertNoPageErrors()

    def test_autopilot_chase_meets_the_cops_and_scores(self):
        self.open(autopilot=1)
        self.start("CarVsCops")
        snap = self.game.wait_until(lambda s: s["enemies"]["small"] + s["enemies"]["big"] > 0 and s["score"] > 0,
                                    timeout=40, what="cops in the chase")
        self.assertTrue(running(snap), snap["gameState"])

    def test_loop_drive_ends_in_game_over_and_its_shop_button(self):
        # Nobody steering, the car soon meets the wall.
        self.open()
        self.start("LoopDrive")
        snap = self.game.wait_until(lambda s: s["topPanel"] in ("GameOver", "Revive"), timeout=40,
                                    what="the end of the run")
        if snap["topPanel"] == "Revive":
            self.game.click("XBtn")
        snap = self.game.wait_until(lambda s: "GameOverShopBtn" in s["controls"], timeout=20, what="game over")
        self.assertEqual(snap["gameState"], "GameOver")
        self.game.click("GameOverShopBtn")
        self.game.wait_panel("ShopPnl")

    def test_pause_stops_the_run_and_continue_resumes_it(self):
        self.open()
        self.start("CarVsCops")
        self.game.click("PauseBtn")
        snap = self.game.wait_until(lambda s: s["panels"].get("PausePnl") and "PauseContinueBtn" in s["controls"],
                                    what="the pause panel")
        paused_at = snap["inGameTime"]
        time.sleep(0.6)
        snap = self.game.snapshot()
        self.assertEqual(snap["gameState"], "Pause")
        self.assertEqual(snap["timeScale"], 0)
        self.assertAlmostEqual(snap["inGameTime"], paused_at, places=3)
        self.game.click("PauseContinueBtn")
        self.game.wait_until(lambda s: running(s) and s["inGameTime"] > paused_at + 0.3, what="the run going on again")
        self.game.click("PauseBtn")
        self.game.click("PauseMenuBtn")
        self.game.wait_panel("SubModeStart")


class Storage(BrowserTest):
    def test_a_reload_at_any_moment_after_a_change_keeps_it(self):
        # Leaving the page writes the store: a reload made at once, or while the page's periodic
        # copy is under way, keeps the coins and the day's bonus as taken.
        for delay in (0, 0.15, 0.3, 0.45, 0.6, 0.9):
            with self.subTest(delay=delay):
                self.fresh_storage()
                self.open()
                self.collect_bonus()
                time.sleep(delay)
                self.game.reload()
                screen = self.first_screen(self.game)
                self.assertEqual((screen, self.game.snapshot()["coins"]), ("MainMenu", 40))

    def test_a_change_is_durable_within_a_second_even_if_the_tab_dies(self):
        self.open()
        self.collect_bonus()
        time.sleep(1.2)
        # A crashed renderer never sees a page-hide: only what was already stored survives.
        try:
            self.game.page.send("Page.crash", timeout=5)
        except CdpError:
            pass
        self.pages.remove(self.game.page)
        self.game.page.close()
        self.game = self.new_game()
        self.open()
        snap = self.game.wait_until(lambda s: s["topPanel"] == "MainMenu", what="the menu in a new tab")
        self.assertEqual(snap["coins"], 40)

    def test_a_second_tab_is_refused_while_the_first_plays_on(self):
        self.open()
        self.collect_bonus()
        second = self.new_game()
        second.open({"now": TODAY}, wait=False)
        text = second.page.wait_for("/elsewhere|another tab/i.test(document.body.innerText) && "
                                    "document.body.innerText", timeout=20)
        said = [line for line in text.splitlines() if re.search("(?i)elsewhere|another tab", line)]
        self.assertEqual(len(said), 1, text)
        time.sleep(0.5)
        self.assertLessEqual(second.frame, 0, "the second tab does not run the game")
        # Back to the first tab (a hidden tab gets no frames): it plays on.
        self.game.page.bring_to_front()
        before = self.game.frame
        self.game.click("ShopBtn")
        self.game.wait_panel("ShopPnl")
        self.assertGreater(self.game.frame, before)
        # With the first tab gone, a new start in the second runs the game on the same store.
        self.pages.remove(self.game.page)
        self.game.page.close()
        second.page.bring_to_front()
        second.reload()
        self.assertEqual(second.wait_panel("MainMenu")["coins"], 40)


class Touch(BrowserTest):
    def setUp(self):
        super().setUp()
        self.game.page.enable_touch()

    def test_every_step_to_a_run_by_touch_and_steering_with_a_finger(self):
        self.open()
        self.game.wait_panel("DailyBonus")
        self.game.page.tap(*self.game.to_css(60, H - 40))
        snap = self.game.wait_panel("MainMenu")
        self.game.touch_tap("CarVsCopsBtn")
        self.game.wait_panel("SubModeStart")
        self.game.touch_tap("StartBtn")
        snap = self.game.wait_until(running, what="a run")
        # A finger held and moved sideways turns the car.
        heading = snap["player"]["heading"]
        page = self.game.page
        x, y = self.game.to_css(W / 2, H * 0.75)
        page.touch("touchStart", [(x, y)])
        for k in range(1, 16):
            time.sleep(0.03)
            page.touch("touchMove", [(x + 8 * k, y)])
        time.sleep(0.8)
        snap = self.game.snapshot()
        page.touch("touchEnd", [])
        self.assertGreater(abs(snap["player"]["heading"] - heading), 5, "the car turned")
        self.game.touch_tap("PauseBtn")
        self.game.wait_until(lambda s: s["gameState"] == "Pause", what="paused by touch")
        self.game.touch_tap("PauseContinueBtn")
        self.game.wait_until(running, what="going on by touch")


class Phone(BrowserTest):
    def test_a_phone_screen_of_three_device_pixels_a_point_by_touch(self):
        # The canvas draws at the device's pixels; taps land where its controls are drawn.
        page = self.game.page
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        page.enable_touch()
        self.open()
        _, _, width, height, buffer_w, buffer_h = self.game.canvas_box()
        self.assertEqual((buffer_w, buffer_h), (width * 3, height * 3))
        self.game.wait_panel("DailyBonus")
        page.tap(*self.game.to_css(100, buffer_h - 100))
        self.game.wait_panel("MainMenu")
        self.game.touch_tap("ShopBtn")
        self.game.wait_panel("ShopPnl")
        self.game.touch_tap("ShopCloseBtn")
        self.game.wait_panel("MainMenu")
        self.game.touch_tap("LoopDriveBtn")
        self.game.wait_panel("SubModeStart")
        self.game.touch_tap("StartBtn")
        self.game.wait_until(running, what="a run on the phone")


class Pictures(BrowserTest):
    """The page's canvas against the desktop window's, frame for frame, at the same size, seed and
    date with a fixed frame time. The two software rasterisers (SwiftShader here, llvmpipe there)
    differ on a few edge pixels; a missing or miscoloured text alone puts 2-5 % of the pixels over
    the threshold, another screen a third or more."""

    MEAN_BOUND = 2.0  # mean difference per channel, of 255
    OVER_BOUND = 0.01  # share of pixels off by more than 48 in some channel

    # name, frame to compare, input as (frame, action) for both
    SCREENS = [
        ("daily bonus", 40, []),
        ("main menu", 70, [(30, "down"), (33, "up")]),
        ("mode start", 100, [(30, "down"), (33, "up"), (60, "tap CarVsCopsBtn")]),
        ("car shop", 130, [(30, "down"), (33, "up"), (60, "tap ShopBtn")]),
        ("settings", 100, [(30, "down"), (33, "up"), (60, "tap SettingBtn")]),
        ("chase", 240, [(30, "down"), (33, "up"), (60, "tap CarVsCopsBtn"), (90, "tap StartBtn")]),
    ]

    def test_screens_look_as_on_the_desktop(self):
        for name, frame, steps in self.SCREENS:
            with self.subTest(screen=name):
                want = desktop_screenshot(self._script(steps), frame)
                got = self._web_frame(frame, steps)
                diff = images.compare(self.game.page, want, got)
                out = os.environ.get("PURSUIT_WEB_ARTIFACTS")
                if out and (diff["meanAbs"] > self.MEAN_BOUND or diff["overFraction"] > self.OVER_BOUND):
                    os.makedirs(out, exist_ok=True)
                    stem = os.path.join(out, name.replace(" ", "-"))
                    pictures = {"desktop": want, "web": got,
                                "diff": images.compare(self.game.page, want, got, picture=True)["picture"]}
                    for kind, png in pictures.items():
                        with open("%s-%s.png" % (stem, kind), "wb") as f:
                            f.write(png)
                self.assertLessEqual(diff["meanAbs"], self.MEAN_BOUND, diff)
                self.assertLessEqual(diff["overFraction"], self.OVER_BOUND, diff)

    @staticmethod
    def _script(steps):
        lines = []
        for frame, action in steps:
            if action == "down":
                lines.append('{"frame": %d, "down": [60, 40]}' % frame)
            elif action == "up":
                lines.append('{"frame": %d, "up": true}' % frame)
            else:
                lines.append('{"frame": %d, "tap": "%s"}' % (frame, action.split()[1]))
        return lines

    def _web_frame(self, frame, steps):
        self.fresh_storage()  # a first start, as the desktop's on its new store
        game = self.game
        presses = []  # (frame, "down"/"up", window x, y)
        for at, action in steps:
            if action in ("down", "up"):
                presses.append((at, action, 60, H - 40))
            else:
                presses.append((at, "tap", action.split()[1], None))
        first = presses[0][0] if presses else frame
        game.open({"now": TODAY, "seed": 4, "dt": "0.0166667", "lang": "en_US"}, hold_at=first - 1)
        game.wait_held()
        for at, kind, x, y in presses:
            # Sent while the game waits after frame at-1: read at the start of frame at.
            game.run_to(at - 1)
            if kind == "tap":
                l, t, r, b = game.wait_control(x, timeout=5)["controls"][x]
                x, y = (l + r) / 2, (t + b) / 2
                cx, cy = game.to_css(x, y)
                game.page.mouse_move(cx, cy)
                game.page.mouse_down(cx, cy)
                game.run_to(at)
                game.page.mouse_up(cx, cy)
                continue
            cx, cy = game.to_css(x, y)
            if kind == "down":
                game.page.mouse_move(cx, cy)
                game.page.mouse_down(cx, cy)
            else:
                game.page.mouse_up(cx, cy)
        game.run_to(frame)
        return game.canvas_png()


if __name__ == "__main__":
    unittest.main()
