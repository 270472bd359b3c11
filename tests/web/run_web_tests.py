#!/usr/bin/env python3
"""The browser test: the web build in headless Chromium, checked against the desktop binary.

    python3 tests/web/run_web_tests.py --site build/web/site --desktop build/dev/icetag

Each check prints one line; the last line counts them. Screenshots and traces are kept in
--out. Exit status 0 only when every check passed.
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402
import webdriver  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 1280, 720
SEED = 5
# Where the home screen's CLASSIC button sits in a 16:9 window, as fractions of its size.
CLASSIC_BUTTON = (0.333, 0.815)
# Phones in landscape (two common sizes) and one held upright, in CSS pixels at 2.6 pixels
# each, as Chromium's phone emulation gives them.
PHONES = [(915, 412), (780, 360)]
PORTRAIT = (412, 915)
PHONE_DPR = 2.6
# Pixels per CSS pixel the browser build shades its 3D view at.
SCENE_DENSITY = 1.5
# On a phone's wider screen: the CLASSIC button's height, and the first arena of the list.
PHONE_CLASSIC_Y = 0.78
PHONE_FIRST_ARENA = (0.2, 0.5)
# SOUND, the vibration switch twice, OK.
PHONE_SOUND_PANEL = [(0.118, 0.58), (0.635, 0.59), (0.635, 0.59), (0.5, 0.727)]
# What a first visit may transfer, compressed.
FIRST_VISIT_BUDGET = 2_500_000
# From a fresh start past the classic tutorial into the first arena, to its countdown's end.
TO_FIRST_ARENA = ("wait 5\npress OnClickSeek\nwait 2\npress OnCompleteTutorial\nwait 5\n"
                  "press OnClickSeek\nframes 1\npress StageSelect 0\nwait 5\n")
# Both tutorials skipped, as their mode buttons open them on a fresh device.
SKIP_TUTORIAL = ("wait 5\npress OnClickSeek\nwait 2\npress OnCompleteTutorial\nwait 5\n"
                 "press OnClickKnockOut\nwait 2\npress OnCompleteTutorial\nwait 5\n")


def differing_cells(a, b, tolerance=40):
    """The cells of a 16 x 9 grid whose mean colours differ by more than `tolerance`."""
    return [i for i, (x, y) in enumerate(zip(a.block_means(16, 9), b.block_means(16, 9)))
            if max(abs(p - q) for p, q in zip(x, y)) > tolerance]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """A static host as docs/web.md asks for one: a file's gzip copy beside it is sent in its
    place with Content-Encoding to a browser that takes it, and every byte sent is counted."""

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    def log_message(self, *args):
        pass

    def handle_one_request(self):
        # Offline: the connection drops unanswered, as with no network at all.
        if self.server.site.offline:
            self.close_connection = True
            return
        super().handle_one_request()

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(packed):
            return super().send_head()
        f = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    def copyfile(self, source, outputfile):
        start = source.tell()
        super().copyfile(source, outputfile)
        self.server.site.sent += source.tell() - start

    def translate_path(self, path):
        # The test's own scripts are served beside the page under /tests/.
        clean = urllib.parse.urlsplit(path).path
        if clean.startswith("/tests/") and "/../" not in clean:
            return os.path.join(HERE, os.path.basename(clean))
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Site:
    """The built page and the test's scripts over HTTP on a free local port."""

    def __init__(self, root):
        self.root = root
        self.offline = False
        self.sent = 0  # bytes of files sent, compressed as they went
        handler = functools.partial(QuietHandler, directory=root)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.site = self
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, **params):
        query = urllib.parse.urlencode(params, quote_via=urllib.parse.quote)
        return f"http://127.0.0.1:{self.server.server_port}/index.html?{query}"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Desktop:
    """The desktop binary on the same seed, script and stored progress."""

    def __init__(self, binary, work):
        self.binary, self.work = binary, work

    def run(self, name, script, data_dir, extra=(), env=None):
        script_file = os.path.join(self.work, name + ".txt")
        with open(script_file, "w") as f:
            f.write(script)
        trace = os.path.join(self.work, name + "-desktop.jsonl")
        cmd = [self.binary, "--seed", str(SEED), "--data-dir", data_dir, "--script", script_file,
               "--trace", trace, *extra]
        done = subprocess.run(cmd, capture_output=True, text=True, timeout=600, env=env)
        if done.returncode != 0:
            raise AssertionError(f"desktop run {name} failed ({done.returncode}): {done.stderr[-2000:]}")
        with open(trace) as f:
            return f.read()


class WebTest:
    def __init__(self, args):
        self.args = args
        self.out = args.out
        os.makedirs(self.out, exist_ok=True)
        self.work = tempfile.mkdtemp(prefix="icetag-web-test-")
        self.site = Site(args.site)
        self.browser = webdriver.Browser(WIDTH, HEIGHT)
        self.browser.open("about:blank")
        self.browser.set_viewport(WIDTH, HEIGHT)
        self.desktop = Desktop(args.desktop, self.work)
        self.desktop_data = os.path.join(self.work, "desktop-data")
        self.results = []

    # --- helpers ---------------------------------------------------------------------------
    def open_page(self, site=None, viewport=True, **params):
        self.browser.open((site or self.site).url(**params))
        if viewport:
            self.browser.set_viewport(WIDTH, HEIGHT)
        self.browser.wait_for("window.icetag && window.icetag.state !== 'loading'", timeout=120)

    def wait_ended(self, timeout=300):
        state = self.browser.wait_for(
            "['ended', 'failed'].includes(window.icetag.state) && window.icetag.state", timeout=timeout)
        if state != "ended":
            raise AssertionError(f"the page run failed: {self.browser.run('return window.icetag.error;')}")

    def page_trace(self):
        return self.browser.run("return window.icetag.trace();") or ""

    def screenshot(self, name):
        data = self.browser.screenshot_png()
        path = os.path.join(self.out, name + ".png")
        with open(path, "wb") as f:
            f.write(data)
        return png.decode(data)

    def desktop_screenshot(self, name, script, data_dir):
        """A desktop window screenshot under a virtual display of the same size."""
        # A script writes its screenshots in its own folder; the picture is kept beside the rest.
        shot = os.path.join(self.work, name + "-desktop.png")
        # Xvfb picks a free display itself and names it on the pipe.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        try:
            with os.fdopen(read_end) as pipe:
                display = ":" + pipe.readline().strip()
            if display == ":":
                raise AssertionError("Xvfb did not start")
            env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
            env.pop("WAYLAND_DISPLAY", None)
            self.desktop.run(name, script + f"screenshot {shot}\n", data_dir,
                             extra=["--fps", "60", "--offline"], env=env)
        finally:
            xvfb.terminate()
            xvfb.wait(10)
        shutil.copy(shot, os.path.join(self.out, name + "-desktop.png"))
        return png.read(shot)

    def check(self, name, fn):
        if self.args.only and self.args.only not in name:
            return
        started = time.time()
        try:
            fn()
            self.results.append(True)
            print(f"PASS {name} ({time.time() - started:.1f} s)", flush=True)
        except Exception as err:  # a failed check is reported, the others still run
            self.results.append(False)
            print(f"FAIL {name}: {err}", flush=True)
            if not isinstance(err, AssertionError):
                traceback.print_exc()
            for entry in self.browser.console()[-20:]:
                print("  console:", entry.get("message", "")[:300])

    # --- checks ----------------------------------------------------------------------------
    def page_loads_and_draws_the_home_screen(self):
        self.open_page(test="1", fresh="1", seed=SEED, fps="60", offline="1")
        first = self.browser.wait_for("window.icetag.firstFrameMs", timeout=120)
        hidden = self.browser.run(
            "return getComputedStyle(document.getElementById('loading')).display === 'none';")
        assert hidden, "the loading bar is still up after the first frame"
        self.browser.wait_for("window.icetag.frames >= 330", timeout=120)
        size = self.browser.run("const c = document.getElementById('canvas'); return [c.width, c.height];")
        assert size == [WIDTH, HEIGHT], f"the canvas is {size}, not the window's {WIDTH} x {HEIGHT}"
        web = self.screenshot("home")
        assert web.distinct_colours() > 60, "the home screen looks blank"
        desktop = self.desktop_screenshot("home", "wait 5.5\n", os.path.join(self.work, "shot-data"))
        # The buttons: the cells of a 16 x 9 grid that hold the desktop's buttons match.
        far = differing_cells(web, desktop)
        assert len(far) <= 8, f"{len(far)} of 144 screen cells differ from the desktop build: {far}"
        for fx, fy in (CLASSIC_BUTTON, (1 - CLASSIC_BUTTON[0], CLASSIC_BUTTON[1])):
            cell = int(fy * 9) * 16 + int(fx * 16)
            assert cell not in far, f"a mode button is not where the desktop build draws it (cell {cell})"
        print(f"  first frame after {first:.0f} ms; {len(far)} of 144 cells differ", flush=True)

    def stored_progress_survives_a_reload(self):
        # A run in the page skips the classic tutorial, which is stored; the reloaded page's
        # CLASSIC then leads to the arena list, not to the tutorial.
        self.open_page(test="1", fresh="1", headless="1", seed=SEED, trace="1",
                       scriptText=SKIP_TUTORIAL)
        self.wait_ended()
        trace = self.page_trace()
        assert '"key":"Classic Tut Played","value":1' in trace, "the tutorial's end was not stored"
        # The next page load, then a reload of that page: both read the store from IndexedDB.
        self.open_page(test="1", seed=SEED, fps="60", offline="1", trace="1")
        self.browser.reload()
        self.browser.wait_for("window.icetag && window.icetag.state !== 'loading'", timeout=120)
        self.browser.wait_for("window.icetag.frames >= 330", timeout=120)
        x, y = CLASSIC_BUTTON
        self.browser.click(x * WIDTH, y * HEIGHT)
        self.browser.wait_for("window.icetag.frames >= 420", timeout=60)
        self.screenshot("arena-list")
        events = [json.loads(line) for line in self.page_trace().splitlines()]
        picked = [i for i, e in enumerate(events) if e.get("name") == "classic_mode_selected"]
        assert picked, "a click on CLASSIC did not reach the classic mode"
        after = events[picked[0]:]
        assert not any(e["ev"] == "scene" for e in after), \
            "CLASSIC opened the tutorial again: the stored progress was lost"
        assert any(e.get("source") == "stageSelectionBgm" for e in after), "no arena list after CLASSIC"

    def keyboard_and_touch_reach_the_game(self):
        # On from the arena list above: Escape leads home, a tap on CLASSIC back to the list.
        def count(name):
            return self.page_trace().count(name)
        frame = self.browser.run("return window.icetag.frames;")
        self.browser.press_key("\ue00c")  # Escape
        self.browser.wait_for(f"window.icetag.frames >= {frame + 60}", timeout=60)
        # Leaving the list leaves no trace: the screen must be the home screen again.
        home = png.read(os.path.join(self.out, "home.png"))
        shot = self.screenshot("home-after-escape")
        far = differing_cells(shot, home)
        assert len(far) <= 12, f"after Escape {len(far)} of 144 cells differ from the home screen"
        self.browser.wait_for(f"window.icetag.frames >= {frame + 150}", timeout=60)
        picked = count("classic_mode_selected")
        x, y = CLASSIC_BUTTON
        self.browser.click(x * WIDTH, y * HEIGHT, pointer="touch")
        self.browser.wait_for(f"window.icetag.frames >= {frame + 200}", timeout=60)
        assert count("classic_mode_selected") > picked, "a tap on CLASSIC did not reach the classic mode"

    def back_button_reaches_the_game(self):
        # The browser's back (a phone's back button) is the game's back key, not a way off the
        # page: on the home screen with no ad up it quits the game, as on a phone.
        self.open_page(seed=SEED, fps="60", offline="1", trace="1")
        self.browser.wait_for("window.icetag.frames >= 330", timeout=120)
        self.browser.run("history.back();")
        self.wait_ended(timeout=60)
        url = self.browser.run("return window.location.href;")
        assert "trace=1" in url, f"back left the page for {url}"
        events = [json.loads(line) for line in self.page_trace().splitlines()]
        assert events and events[-1].get("reason") == "quit", f"the run ended with {events[-1:]}"

    def scripted_run_matches_the_desktop(self, script_name, must_contain):
        """The same seed, script and stored progress give the same trace in both builds."""
        with open(os.path.join(HERE, script_name)) as f:
            script = f.read()
        name = os.path.splitext(script_name)[0]
        offline = ["--offline"]  # no interstitial: the match as the script plays it
        data = os.path.join(self.work, name + "-data")
        # The same stored progress on both sides: the tutorial skipped in a first run.
        self.desktop.run(name + "-skip", SKIP_TUTORIAL, data, extra=offline)
        expected = self.desktop.run(name, script, data, extra=offline)
        self.open_page(test="1", fresh="1", headless="1", offline="1", seed=SEED, trace="1",
                       scriptText=SKIP_TUTORIAL)
        self.wait_ended()
        self.open_page(test="1", headless="1", offline="1", seed=SEED, trace="1",
                       script="tests/" + script_name)
        self.wait_ended()
        got = self.page_trace()
        for side, text in (("web", got), ("desktop", expected)):
            with open(os.path.join(self.out, f"{name}-{side}.jsonl"), "w") as f:
                f.write(text)
        exp_lines, got_lines = expected.splitlines(), got.splitlines()
        assert any(must_contain in line for line in exp_lines), f"the desktop run has no {must_contain}"
        for i, (a, b) in enumerate(zip(exp_lines, got_lines)):
            assert a == b, f"line {i + 1} differs:\n  desktop {a}\n  browser {b}"
        assert len(exp_lines) == len(got_lines), f"{len(exp_lines)} desktop lines, {len(got_lines)} in the browser"
        print(f"  {len(exp_lines)} trace lines equal", flush=True)

    def a_links_test_switches_do_nothing_without_the_test_flag(self):
        # A link that asks to wipe the progress and play a script runs the plain game instead.
        self.open_page(fresh="1", headless="1", seconds="1", seed=SEED, trace="1",
                       scriptText="press OnClickSeek\n", autoplay="tour")
        self.wait_ended()
        ignored = self.browser.run("return window.icetag.ignoredSwitches;")
        assert sorted(ignored) == ["autoplay", "fresh", "scriptText"], f"ignored: {ignored}"
        trace = self.page_trace()
        assert '"reason":"seconds"' in trace, "the run did not end by its own clock: a switch acted"
        assert "classic_mode_selected" not in trace, "the link's script ran"

    def emulate_phone(self, width, height):
        upright = height > width
        self.browser.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": PHONE_DPR, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary" if upright else "landscapePrimary",
                                  "angle": 0 if upright else 90}})
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def wait_frames(self, count, timeout=60):
        frame = self.browser.run("return window.icetag.frames;")
        self.browser.wait_for(f"window.icetag.frames >= {frame + count}", timeout=timeout)

    def events(self):
        return [json.loads(line) for line in self.page_trace().splitlines()]

    def wait_event(self, test, what, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = [e for e in self.events() if test(e)]
            if found:
                return found
            time.sleep(0.2)
        raise AssertionError(f"no {what} in the trace")

    def phone_plays_with_touch_alone(self):
        # The tutorial skipped once; each phone then goes home, arena list, level with taps.
        self.emulate_phone(*PHONES[0])
        self.open_page(viewport=False, test="1", fresh="1", headless="1", seed=SEED,
                       scriptText=SKIP_TUTORIAL)
        self.wait_ended()
        homes = []
        # The smaller phone goes as far as the arena list: the level is the same on both.
        for width, height in PHONES:
            self.emulate_phone(width, height)
            self.open_page(viewport=False, test="1", seed=SEED, fps="60", offline="1", trace="1")
            # Frames at the phone's density come slowly in software: the main scene, then a few.
            self.wait_event(lambda e: e.get("ev") == "scene" and e.get("index") == 1, "main scene", 120)
            self.wait_frames(5)
            size = self.browser.run("const c = document.getElementById('canvas'); return [c.width, c.height];")
            want = [round(width * PHONE_DPR), round(height * PHONE_DPR)]
            assert all(abs(a - b) <= 1 for a, b in zip(size, want)), \
                f"{width} x {height}: the canvas is {size}, not the phone's {want} pixels"
            # The 3D view is shaded at a lower density and stretched; the canvas keeps its own.
            scene = self.browser.run("return window.icetag.sceneBuffer;")
            want = [round(s * SCENE_DENSITY / PHONE_DPR) for s in size]
            assert scene and all(abs(a - b) <= 1 for a, b in zip(scene, want)), \
                f"{width} x {height}: the 3D view is shaded at {scene}, not {want}"
            home = self.screenshot(f"phone-{width}x{height}-home")
            assert home.distinct_colours() > 60, f"{width} x {height}: the home screen looks blank"
            homes.append(home)
            if (width, height) == PHONES[0]:
                # The sound panel's vibration switch, by touch, is stored off and on again.
                for x, y in PHONE_SOUND_PANEL:
                    self.browser.tap(x * width, y * height)
                    self.wait_frames(3)
                stored = [e["value"] for e in self.events()
                          if e.get("ev") == "store" and e.get("key") == "Vibration"]
                assert stored == [0, 1], f"the vibration switch stored {stored}"
                self.wait_frames(5)
            self.browser.tap(CLASSIC_BUTTON[0] * width, PHONE_CLASSIC_Y * height)
            self.wait_event(lambda e: e.get("source") == "stageSelectionBgm", "arena list after CLASSIC")
            self.wait_frames(5)
            self.screenshot(f"phone-{width}x{height}-arenas")
            if (width, height) != PHONES[0]:
                continue
            self.browser.tap(PHONE_FIRST_ARENA[0] * width, PHONE_FIRST_ARENA[1] * height)
            self.wait_event(lambda e: e.get("object") == "count_down_text" and e.get("text") == "GO",
                            "level start after a tap on the first arena")
            self.screenshot(f"phone-{width}x{height}-level")
            # The phone's back button pauses the running level and the page stays.
            self.browser.run("history.back();")
            self.wait_event(lambda e: e.get("ev") == "timescale" and e.get("value") == 0,
                            "pause after the back button")
            assert self.browser.run("return window.icetag.state;") == "running", "back ended the game"
            self.screenshot(f"phone-{width}x{height}-paused")
            # Back again resumes; then the player leaves the app: hidden pauses and mutes.
            self.browser.run("history.back();")
            resumed = self.wait_event(lambda e: e.get("ev") == "timescale" and e.get("value") == 1,
                                      "resume")[-1]["frame"]
            self.browser.run("""
                for (const name of ['visibilityState', 'hidden'])
                  Object.defineProperty(document, name, {configurable: true,
                    get: () => name === 'hidden' ? true : 'hidden'});
                document.dispatchEvent(new Event('visibilitychange'));""")
            self.browser.run("""
                delete document.visibilityState; delete document.hidden;
                document.dispatchEvent(new Event('visibilitychange'));""")
            self.wait_event(lambda e: e.get("ev") == "timescale" and e.get("value") == 0 and
                            e["frame"] >= resumed, "pause after hiding")
        far = differing_cells(homes[0], homes[1])
        assert len(far) <= 12, f"the two phones' home screens differ in {len(far)} of 144 cells: {far}"
        # Upright, the game asks to be turned.
        self.emulate_phone(*PORTRAIT)
        self.open_page(viewport=False, test="1", seed=SEED, fps="60", offline="1")
        self.wait_frames(5)
        shown = self.browser.run("return getComputedStyle(document.getElementById('turn-phone')).display;")
        assert shown == "flex", f"an upright phone gets no prompt to turn it ({shown})"
        self.screenshot("phone-portrait")

    def installs_plays_offline_and_updates(self):
        # A site of its own (another origin): its first visit is the clean one, and its build
        # is rewritten below as a new one.
        root = os.path.join(self.work, "site-copy")
        shutil.copytree(self.args.site, root)
        site = Site(root)
        try:
            self.browser.console()  # what earlier pages logged is not this load's
            self.emulate_phone(*PHONES[0])
            self.open_page(site, viewport=False, test="1", fresh="1", seed=SEED, fps="60", offline="1")
            self.browser.wait_for("window.icetag.firstFrameMs", timeout=120)
            status = self.browser.run("return window.icetag;")
            build = status["build"]
            assert status["loadedBytes"] == status["totalBytes"] == sum(build["files"].values()), \
                f"the loading bar counted {status['loadedBytes']} of {status['totalBytes']} bytes"
            self.browser.wait_for("window.icetag.serviceWorker === 'ready'", timeout=60)
            errors = self.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
            assert errors == [], f"not installable: {errors}"
            noisy = [e["message"] for e in self.browser.console()
                     if e.get("level") == "SEVERE" or "INVALID_" in e.get("message", "")]
            assert not noisy, f"a clean load logs errors: {noisy}"
            if not status["storagePersisted"]:
                self.browser.wait_for("window.icetag.storageNoteShown", timeout=10)
                assert self.browser.run("return document.getElementById('storage-note').classList.contains('shown');"), \
                    "storage may be evicted and the player is not told"
            # The page's per-frame timings keep the last few seconds, however long the game runs.
            kept = self.browser.run("""for (let i = 0; i < 2000; i++) { Module.preMainLoop(); Module.postMainLoop(); }
                return [window.icetag.frameCpuMs.length, window.icetag.frames];""")
            assert kept[0] <= 600 < kept[1], f"{kept[0]} frame timings kept after {kept[1]} frames"
            cache = "icetag-" + build["version"]
            keys = self.browser.run_async("caches.keys().then(arguments[0]);")
            assert keys == [cache], f"caches {keys}, not {cache}"
            sent = site.sent
            assert sent <= FIRST_VISIT_BUDGET, f"a first visit took {sent:,} bytes"
            print(f"  first visit: {sent:,} bytes sent, first frame after {status['firstFrameMs']:.0f} ms")

            # No network: the reload still reaches a classic level.
            site.offline = True
            self.browser.cdp("Network.enable")
            self.browser.cdp("Network.emulateNetworkConditions", {
                "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            try:
                self.open_page(site, viewport=False, test="1", fresh="1", headless="1", offline="1",
                               seed=SEED, trace="1", scriptText=TO_FIRST_ARENA)
                self.wait_ended()
                assert '"object":"count_down_text","text":"GO"' in self.page_trace(), \
                    "offline, the classic level did not start"
            finally:
                site.offline = False
                self.browser.cdp("Network.emulateNetworkConditions", {
                    "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

            # A new build on the server: fetched and put in place during the next launch, it is
            # what the one after plays, and the old build's cache is gone.
            new = build["version"][::-1]
            for name in ("build.js", "sw.js"):
                path = os.path.join(root, name)
                with open(path) as f:
                    text = f.read().replace(build["version"], new)
                with open(path, "w") as f:
                    f.write(text)
                subprocess.run(["gzip", "-9", "-n", "-k", "-f", path], check=True)
            self.open_page(site, viewport=False, test="1", headless="1", offline="1", seconds="1")
            self.browser.wait_for("window.icetag.state !== 'loading'", timeout=120)
            self.browser.run_async("""const done = arguments[0];
                navigator.serviceWorker.getRegistration().then((r) => r.update()).then(done, done);""")
            self.browser.wait_for(f"""caches.keys().then((k) => window.icetagCaches = k) &&
                JSON.stringify(window.icetagCaches) === '["icetag-{new}"]'""", timeout=120)
            self.open_page(site, viewport=False, test="1", headless="1", offline="1", seconds="1")
            self.wait_ended()
            version = self.browser.run("return window.icetag.build.version;")
            assert version == new, f"the new build did not take over (still {version})"
            keys = self.browser.run_async("caches.keys().then(arguments[0]);")
            assert keys == ["icetag-" + new], f"after the update the caches are {keys}"
        finally:
            site.close()

    def run(self):
        try:
            self.check("page loads and draws the home screen", self.page_loads_and_draws_the_home_screen)
            self.check("stored progress survives a reload", self.stored_progress_survives_a_reload)
            self.check("keyboard and touch reach the game", self.keyboard_and_touch_reach_the_game)
            self.check("a link's test switches do nothing without the test flag",
                       self.a_links_test_switches_do_nothing_without_the_test_flag)
            self.check("the back button reaches the game", self.back_button_reaches_the_game)
            self.check("classic level trace matches the desktop", functools.partial(
                self.scripted_run_matches_the_desktop, "classic-level.txt", "victory_in_classic_lvl_1"))
            self.check("a phone plays with touch alone", self.phone_plays_with_touch_alone)
            self.check("the app installs, plays offline and updates", self.installs_plays_offline_and_updates)
        finally:
            self.browser.close()
            self.site.close()
        passed = sum(self.results)
        print(f"{passed} passed, {len(self.results) - passed} failed")
        return 0 if passed == len(self.results) else 1


def main():
    root = os.path.dirname(os.path.dirname(HERE))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default=os.path.join(root, "build/web/site"))
    parser.add_argument("--desktop", default=os.path.join(root, "build/dev/icetag"))
    parser.add_argument("--out", default=os.path.join(root, "build/web/test-output"))
    parser.add_argument("--only", help="run only the checks whose name holds this text")
    args = parser.parse_args()
    for path in (os.path.join(args.site, "index.html"), args.desktop):
        if not os.path.exists(path):
            print(f"missing {path}: build the web and desktop versions first", file=sys.stderr)
            return 2
    return WebTest(args).run()


if __name__ == "__main__":
    sys.exit(main())
