"""A small WebDriver client on the standard library: chromedriver over HTTP JSON.

Only what the browser test needs: open a page, run JavaScript, click or tap at a point, take
a screenshot, reload, and DevTools protocol commands (phone emulation, network conditions).
"""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


class WebDriverError(RuntimeError):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_program(setting, names):
    value = os.environ.get(setting)
    if value:
        return value
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    raise WebDriverError(f"none of {', '.join(names)} is on PATH (or set {setting})")


def chromium_arguments(profile_dir, width, height):
    args = [
        "--headless=new",
        "--disable-gpu",
        # WebGL 2 through the software renderer.
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--ignore-gpu-blocklist",
        "--disable-quic",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-extensions",
        "--autoplay-policy=user-gesture-required",
        f"--window-size={width},{height}",
        f"--user-data-dir={profile_dir}",
    ]
    # The browser's sandbox cannot start as root; anyone else keeps it.
    if os.geteuid() == 0:
        args.append("--no-sandbox")
    return args


class Browser:
    """One chromedriver process with one headless Chromium session."""

    def __init__(self, width=1280, height=720):
        self.chromium = find_program("ICETAG_CHROMIUM", ["chromium", "chromium-browser"])
        self.chromedriver = find_program("ICETAG_CHROMEDRIVER", ["chromedriver"])
        self.port = free_port()
        self.profile = tempfile.mkdtemp(prefix="icetag-chromium-")
        self.log = open(os.path.join(self.profile, "chromedriver.log"), "w")
        self.driver = subprocess.Popen(
            [self.chromedriver, f"--port={self.port}"], stdout=self.log, stderr=subprocess.STDOUT
        )
        self.session = None
        try:
            self._wait_ready()
            caps = {
                "capabilities": {
                    "alwaysMatch": {
                        "browserName": "chrome",
                        "goog:chromeOptions": {
                            "binary": self.chromium,
                            "args": chromium_arguments(
                                os.path.join(self.profile, "user-data"), width, height
                            ),
                        },
                        "goog:loggingPrefs": {"browser": "ALL"},
                    }
                }
            }
            self.session = self._call("POST", "/session", caps)["sessionId"]
            self._call("POST", self._s("/timeouts"), {"script": 120000, "pageLoad": 60000})
        except BaseException:
            self.close()
            raise

    def _s(self, path):
        return f"/session/{self.session}{path}"

    def _wait_ready(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            try:
                if self._call("GET", "/status").get("ready"):
                    return
            except (OSError, WebDriverError):
                pass
            time.sleep(0.2)
        raise WebDriverError("chromedriver did not start")

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}{path}",
            data=data,
            method=method,
            headers={"Content-Type": "application/json"},
        )
        try:
            with urllib.request.urlopen(request, timeout=300) as response:
                payload = json.loads(response.read() or b"{}")
        except urllib.error.HTTPError as err:
            try:
                payload = json.loads(err.read())
            except ValueError:
                payload = {}
            value = payload.get("value", {})
            raise WebDriverError(
                f"{method} {path}: {value.get('error', err.code)}: {value.get('message', '')[:500]}"
            ) from None
        return payload.get("value")

    def set_viewport(self, width, height):
        """Sizes the window so that the page itself gets width x height CSS pixels."""
        for _ in range(3):
            inner = self.run("return [window.innerWidth, window.innerHeight];")
            if inner == [width, height]:
                return
            rect = self._call("GET", self._s("/window/rect"))
            self._call("POST", self._s("/window/rect"), {
                "width": rect["width"] + width - inner[0],
                "height": rect["height"] + height - inner[1],
            })
        raise WebDriverError(f"cannot give the page {width} x {height} pixels")

    def open(self, url):
        self._call("POST", self._s("/url"), {"url": url})

    def reload(self):
        self._call("POST", self._s("/refresh"), {})

    def run(self, script, *args):
        """Runs a function body in the page and returns its result."""
        return self._call("POST", self._s("/execute/sync"), {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        """Runs a function body that calls arguments[arguments.length - 1] with its result."""
        return self._call("POST", self._s("/execute/async"), {"script": script, "args": list(args)})

    def wait_for(self, expression, timeout=60, interval=0.1):
        """Waits until a JavaScript expression is truthy; returns its value."""
        deadline = time.time() + timeout
        while True:
            try:
                value = self.run(f"return ({expression});")
            except WebDriverError as err:
                # A page that reloads itself (a new build taking over) is between documents.
                if "renderer" not in str(err) and "context" not in str(err) or time.time() > deadline:
                    raise
                value = None
            if value:
                return value
            if time.time() > deadline:
                raise WebDriverError(f"timed out waiting for {expression}")
            time.sleep(interval)

    def click(self, x, y, pointer="mouse"):
        """A click (or with pointer="touch" a tap) at a point of the viewport, in CSS pixels."""
        actions = {
            "actions": [
                {
                    "type": "pointer",
                    "id": pointer,
                    "parameters": {"pointerType": pointer},
                    "actions": [
                        {"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pause", "duration": 100},
                        {"type": "pointerUp", "button": 0},
                    ],
                }
            ]
        }
        self._call("POST", self._s("/actions"), actions)
        self._call("DELETE", self._s("/actions"))

    def press_key(self, key):
        """A key press and release; `key` is a character or a WebDriver key code."""
        actions = {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": key}, {"type": "pause", "duration": 100},
            {"type": "keyUp", "value": key}]}]}
        self._call("POST", self._s("/actions"), actions)
        self._call("DELETE", self._s("/actions"))

    def cdp(self, command, params=None):
        """A DevTools protocol command on the page's target."""
        return self._call("POST", self._s("/goog/cdp/execute"), {"cmd": command, "params": params or {}})

    def tap(self, x, y, hold=0.1):
        """A touch (a finger, no mouse events) at a point of the viewport, in CSS pixels."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(hold)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot_png(self):
        return base64.b64decode(self._call("GET", self._s("/screenshot")))

    def console(self):
        try:
            return self._call("POST", self._s("/se/log"), {"type": "browser"}) or []
        except WebDriverError:
            return []

    def close(self):
        if self.session:
            try:
                self._call("DELETE", self._s(""))
            except (OSError, WebDriverError):
                pass
            self.session = None
        if self.driver.poll() is None:
            self.driver.terminate()
            try:
                self.driver.wait(10)
            except subprocess.TimeoutExpired:
                self.driver.kill()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)
