"""A small DevTools-protocol client for headless Chromium, over --remote-debugging-pipe.

Only the standard library: Chromium reads commands from our fd 3 and writes answers and events to
our fd 4, each message one JSON text ended by a NUL byte. One Browser owns the process; each tab is a
Page attached in flat mode, so commands carry the tab's session id.
"""

import base64
import fcntl
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time


class CdpError(RuntimeError):
    pass


def find_chromium():
    """The browser to drive: $CHROMIUM, else the first of the usual names on PATH."""
    named = os.environ.get("CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-headless-shell", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise CdpError("no Chromium found on PATH (set CHROMIUM to its path)")


class Browser:
    """One headless Chromium. WebGL2 runs on SwiftShader, so no GPU or display is needed."""

    def __init__(self, executable=None, extra_args=(), width=450, height=800):
        self._dir = tempfile.mkdtemp(prefix="pursuit-chromium-")
        args = [
            executable or find_chromium(),
            "--headless",
            "--remote-debugging-pipe",
            "--user-data-dir=" + self._dir,
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-extensions",
            "--mute-audio",
            # Hidden or occluded tabs would otherwise get few or no animation frames.
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            "--window-size=%d,%d" % (width, height),
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
        args += list(extra_args)
        args.append("about:blank")
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()
        # The pipe ends must sit at fds 3 and 4 in the child. Python's own descriptors are not
        # inheritable, so keeping the child's open ones passes only these two (and stdio).
        def place_fds():
            # Moved out of the way first: either end may already sit at 3 or 4.
            high_r = fcntl.fcntl(to_child_r, fcntl.F_DUPFD, 10)
            high_w = fcntl.fcntl(from_child_w, fcntl.F_DUPFD, 10)
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)
            os.set_inheritable(3, True)
            os.set_inheritable(4, True)
        self.process = subprocess.Popen(
            args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            close_fds=False, preexec_fn=place_fds)
        os.close(to_child_r)
        os.close(from_child_w)
        self._next_id = 0
        self._lock = threading.Lock()
        self._waiting = {}  # id -> Queue for its answer
        self._sessions = {}  # session id -> Page
        self._browser_events = queue.Queue()
        self._closed = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.version = self.send("Browser.getVersion")
        self.send("Target.setDiscoverTargets", {"discover": True})

    # --- protocol ---

    def _read(self):
        buf = b""
        while True:
            try:
                chunk = os.read(self._from_child, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                break
            buf += chunk
            while True:
                end = buf.find(b"\0")
                if end < 0:
                    break
                message, buf = json.loads(buf[:end]), buf[end + 1:]
                self._dispatch(message)
        self._closed = True
        with self._lock:
            for q in self._waiting.values():
                q.put({"error": {"message": "the browser went away"}})

    def _dispatch(self, message):
        if "id" in message:
            with self._lock:
                q = self._waiting.pop(message["id"], None)
            if q:
                q.put(message)
            return
        page = self._sessions.get(message.get("sessionId"))
        if page:
            page._event(message["method"], message.get("params", {}))
        else:
            self._browser_events.put(message)

    def send(self, method, params=None, session=None, timeout=60):
        if self._closed:
            raise CdpError("the browser went away before " + method)
        q = queue.Queue()
        with self._lock:
            self._next_id += 1
            mid = self._next_id
            self._waiting[mid] = q
        message = {"id": mid, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_child, data):]
        try:
            answer = q.get(timeout=timeout)
        except queue.Empty:
            with self._lock:
                self._waiting.pop(mid, None)
            raise CdpError("%s: no answer in %s s" % (method, timeout)) from None
        if "error" in answer:
            raise CdpError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    # --- tabs ---

    def new_context(self):
        """A fresh storage partition (like a private window): its own IndexedDB and cookies."""
        return self.send("Target.createBrowserContext", {"disposeOnDetach": True})["browserContextId"]

    def new_page(self, context=None, width=450, height=800, url="about:blank"):
        params = {"url": "about:blank"}
        if context:
            params["browserContextId"] = context
        target = self.send("Target.createTarget", params)["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session, width, height)
        self._sessions[session] = page
        page._start()
        if url != "about:blank":
            page.goto(url)
        return page

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close", timeout=5)
            except CdpError:
                pass
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for fd in (self._to_child, self._from_child):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self._dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def process_ids(self):
        """The browser's own process and every process under it (renderers, GPU, utilities)."""
        ids = [self.process.pid]
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
        i = 0
        while i < len(ids):
            ids += children.get(ids[i], [])
            i += 1
        return ids

    def cpu_seconds(self):
        """User + system CPU time of all the browser's processes so far."""
        tick = os.sysconf("SC_CLK_TCK")
        total = 0
        for pid in self.process_ids():
            try:
                with open("/proc/%d/stat" % pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            total += int(fields[11]) + int(fields[12])
        return total / tick


class Page:
    """One tab: navigation, script evaluation, console, input and screenshots."""

    def __init__(self, browser, target, session, width, height):
        self.browser = browser
        self.target = target
        self.session = session
        self.width = width
        self.height = height
        self.console = []  # (level, text), in arrival order
        self.errors = []  # uncaught exceptions' texts
        self._events = queue.Queue()
        self._cond = threading.Condition()

    def _start(self):
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False})
        self.send("Page.bringToFront")

    def bring_to_front(self):
        """Makes this the visible tab; the others are hidden and get no animation frames."""
        self.send("Page.bringToFront")

    def _event(self, method, params):
        with self._cond:
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
                self.console.append((params.get("type", "log"), text))
            elif method == "Log.entryAdded":
                entry = params.get("entry", {})
                self.console.append((entry.get("level", "info"), entry.get("text", "")))
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                exc = details.get("exception", {})
                self.errors.append(exc.get("description") or details.get("text", "exception"))
            self._events.put((method, params))
            self._cond.notify_all()

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    # --- loading ---

    def goto(self, url, timeout=60):
        self._drain()
        result = self.send("Page.navigate", {"url": url}, timeout=timeout)
        if result.get("errorText"):
            raise CdpError("loading %s: %s" % (url, result["errorText"]))
        self.wait_event("Page.loadEventFired", timeout)

    def reload(self, timeout=60):
        self._drain()
        self.send("Page.reload", {"ignoreCache": False}, timeout=timeout)
        self.wait_event("Page.loadEventFired", timeout)

    def close(self):
        try:
            self.browser.send("Target.closeTarget", {"targetId": self.target}, timeout=10)
        except CdpError:
            pass
        self.browser._sessions.pop(self.session, None)

    def _drain(self):
        while True:
            try:
                self._events.get_nowait()
            except queue.Empty:
                return

    def wait_event(self, method, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise CdpError("no %s in %s s" % (method, timeout))
            try:
                name, params = self._events.get(timeout=left)
            except queue.Empty:
                continue
            if name == method:
                return params

    # --- script ---

    def eval(self, expression, timeout=60, gesture=False):
        """The expression's value (awaited when a promise), as a JSON-able Python value. Not a user
        gesture unless asked: a gesture would let the page start sound before anyone tapped."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True, "userGesture": gesture}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise CdpError("evaluating %r: %s" % (expression[:80], details.get("exception", {}).get(
                "description", details.get("text"))))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, interval=0.05):
        """Polls the expression until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            try:
                last = self.eval(expression)
            except CdpError as e:
                last = e
            else:
                if last:
                    return last
            time.sleep(interval)
        raise CdpError("waited %s s for %s (last: %r)" % (timeout, expression, last))

    def add_script_on_load(self, source):
        """Runs the source in every document this tab loads from now on, before the page's own scripts."""
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    # --- input (CSS pixels, origin top-left) ---

    def mouse_move(self, x, y):
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y, "button": "none"})

    def mouse_down(self, x, y):
        self.send("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y, "button": "left",
                                                "buttons": 1, "clickCount": 1})

    def mouse_up(self, x, y):
        self.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "left",
                                                "buttons": 0, "clickCount": 1})

    def click(self, x, y, hold=0.05):
        # The move first: without it the canvas never gets the pointer, and SDL has no mouse focus.
        self.mouse_move(x, y)
        self.mouse_down(x, y)
        time.sleep(hold)
        self.mouse_up(x, y)

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(x, y), ...] (empty for touchEnd)."""
        self.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def tap(self, x, y, hold=0.05):
        self.touch("touchStart", [(x, y)])
        time.sleep(hold)
        self.touch("touchEnd", [])

    def enable_touch(self):
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def key(self, key, code=None, key_code=0):
        code = code or key
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": key_code,
                                                 "nativeVirtualKeyCode": key_code})

    # --- pictures ---

    def screenshot(self):
        """The tab's visible area as PNG bytes."""
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        return base64.b64decode(data)
