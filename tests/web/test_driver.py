"""The driver itself, on a small page of our own: if these fail, the game's browser tests would
fail for the driver's sake and not the game's."""

import os
import unittest

import harness  # noqa: F401  (puts tools/ on the path)
from webdriver import images
from webdriver.cdp import Browser, CdpError
from webdriver.game import Game
from webdriver.server import Server

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


class Driver(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server({"/": FIXTURES})
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def setUp(self):
        self.page = self.browser.new_page(width=300, height=200)
        self.game = Game(self.page, self.server.url("/input.html"))
        self.game.open()

    def tearDown(self):
        self.page.close()

    def test_console_script_and_errors(self):
        self.assertIn(("log", "fixture ready"), self.page.console)
        self.assertEqual(self.page.eval("Promise.resolve(6 * 7)"), 42)
        self.assertTrue(self.page.eval("!!document.createElement('canvas').getContext('webgl2')"))
        with self.assertRaises(CdpError):
            self.page.eval("no_such_name")
        self.page.eval("setTimeout(() => { throw new Error('boom') }, 0)")
        self.page.wait_for("1", timeout=1)
        self.game.wait_frames(2)
        self.assertTrue(any("boom" in e for e in self.page.errors), self.page.errors)

    def test_mouse_and_touch_reach_the_canvas_where_aimed(self):
        self.page.click(100, 50)
        self.page.enable_touch()
        self.page.tap(30, 150)
        events = self.page.wait_for("events.length >= 5 && events")
        kinds = [e[0] for e in events]
        self.assertEqual(kinds[:3], ["mousemove", "mousedown", "mouseup"])
        self.assertEqual(events[1][1:3], [100, 50])
        self.assertIn("touchstart", kinds)
        self.assertEqual(events[kinds.index("touchstart")][1:3], [30, 150])

    def test_the_gate_holds_a_frame_and_input_lands_on_the_next(self):
        self.game.run_to(self.game.frame + 5)
        held = self.game.frame
        self.page.wait_for("1", timeout=0.3)
        self.assertEqual(self.game.frame, held, "no frame runs while held")
        self.page.click(10, 10)
        self.game.run_to(held + 1)
        self.assertEqual(self.game.frame, held + 1)
        self.assertEqual({e[3] for e in self.page.eval("events")}, {held}, "input arrived while frame was held")
        # The held canvas is the held frame's: two pictures of it agree, the next frame's does not.
        a = self.game.canvas_png()
        self.assertEqual(images.compare(self.page, a, self.game.canvas_png())["maxAbs"], 0)
        self.game.run_to(held + 40)
        diff = images.compare(self.page, a, self.game.canvas_png())
        self.assertEqual(diff["overFraction"], 0)  # red moved by 39, under the threshold
        self.assertGreater(diff["meanAbs"], 10)
        self.game.free()
        self.game.wait_frames(3)

    def test_snapshot_and_a_second_tab_in_its_own_storage(self):
        self.assertGreater(self.game.snapshot()["frame"], 0)
        context = self.browser.new_context()
        other = self.browser.new_page(context, 300, 200)
        try:
            self.page.eval("localStorage.setItem('k', 'here')")
            other.goto(self.server.url("/input.html"))
            self.assertIsNone(other.eval("localStorage.getItem('k')"))
        finally:
            other.close()
            self.browser.send("Target.disposeBrowserContext", {"browserContextId": context})


if __name__ == "__main__":
    unittest.main()
