#!/usr/bin/env python3
"""Figures of the browser build against the desktop binary on the same machine.

    python3 tests/web/performance.py [--runs 3]

Prints the compressed download, the time to the first frame in headless Chromium, and the
time per frame of a scripted classic level and knock-out stage (headless, fixed step) in
both builds, with their ratio.
"""

import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_web_tests as rw  # noqa: E402

SCENARIOS = [("classic level", "classic-level.txt"), ("knock-out stage", "knockout-stage.txt")]


def download_sizes(site):
    rows = []
    for name in sorted(os.listdir(site)):
        # What a browser downloads: not the precompressed copies, which stand in for them.
        if name.endswith(".gz") or not os.path.isfile(os.path.join(site, name)):
            continue
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def desktop_ms_per_frame(test, script_name, runs):
    """Wall time of the run less that of a one-frame run, over the frames stepped."""
    with open(os.path.join(rw.HERE, script_name)) as f:
        script = f.read()
    prepared = os.path.join(test.work, "perf-" + script_name)
    test.desktop.run("perf-skip", rw.SKIP_TUTORIAL, prepared, extra=["--offline"])
    frames = None
    costs = []
    for i in range(runs):
        # Every run starts from the same stored progress: the level not yet won.
        data = f"{prepared}-{i}"
        shutil.copytree(prepared, data)
        started = time.perf_counter()
        trace = test.desktop.run("perf-base", "frames 1\n", data, extra=["--offline"])
        base = time.perf_counter() - started
        started = time.perf_counter()
        trace = test.desktop.run("perf", script, data, extra=["--offline"])
        full = time.perf_counter() - started
        frames = int(trace.strip().splitlines()[-1].split('"frame":')[1].split(",")[0])
        costs.append((full - base) * 1000 / frames)
    return statistics.median(costs), frames


def browser_ms_per_frame(test, script_name, runs):
    costs = []
    for _ in range(runs):
        test.open_page(fresh="1", headless="1", offline="1", seed=rw.SEED, scriptText=rw.SKIP_TUTORIAL)
        test.wait_ended()
        test.open_page(headless="1", offline="1", seed=rw.SEED, trace="1", script="tests/" + script_name)
        test.wait_ended()
        spent = test.browser.run("return window.icetag.frameCpuTotalMs;")
        trace = test.page_trace()
        frames = int(trace.strip().splitlines()[-1].split('"frame":')[1].split(",")[0])
        costs.append(spent / frames)
    return statistics.median(costs)


# A phone over mobile data, as the DevTools protocol can make one of the desktop browser.
PHONE_NETWORK = {"offline": False, "latency": 40, "downloadThroughput": 20e6 / 8,
                 "uploadThroughput": 20e6 / 8}


def phone_profile(test, runs):
    """First frame (from the navigation) and bytes sent, on a first visit and from the cache."""
    firsts, cached, sent = [], [], []
    for i in range(runs):
        # A fresh origin each time: nothing in the browser's caches nor a service worker.
        root = os.path.join(test.work, f"phone-site-{i}")
        shutil.copytree(test.args.site, root)
        site = rw.Site(root)
        try:
            test.emulate_phone(*rw.PHONES[0])
            test.browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
            test.browser.cdp("Network.enable")
            test.browser.cdp("Network.emulateNetworkConditions", PHONE_NETWORK)
            test.open_page(site, viewport=False, seed=rw.SEED, fps="60", offline="1")
            firsts.append(test.browser.wait_for("window.icetag.firstFrameSinceNavigationMs", timeout=120))
            test.browser.wait_for("window.icetag.serviceWorker === 'ready'", timeout=120)
            sent.append(site.sent)
            test.open_page(site, viewport=False, seed=rw.SEED, fps="60", offline="1")
            cached.append(test.browser.wait_for("window.icetag.firstFrameSinceNavigationMs", timeout=120))
        finally:
            test.browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 1})
            test.browser.cdp("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            test.browser.cdp("Emulation.clearDeviceMetricsOverride")
            site.close()
    return statistics.median(firsts), statistics.median(cached), max(sent), firsts, cached


# The classic level from the home screen, then held there while frames are counted.
PHONE_LEVEL = "frames 272\npress OnClickSeek\nframes 57\npress StageSelect 0\nframes 100000\n"


def phone_frame_time(test, density, seconds=8):
    """Drawn frames of a running classic level at the phone's density: wall ms per frame
    and the mean time inside the main-loop calls, the 3D view capped at `density`."""
    test.emulate_phone(*rw.PHONES[0])
    test.open_page(viewport=False, test="1", fresh="1", headless="1", seed=rw.SEED,
                   scriptText=rw.SKIP_TUTORIAL)
    test.wait_ended()
    test.browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
    try:
        test.open_page(viewport=False, test="1", seed=rw.SEED, fps="60", offline="1",
                       scriptText=PHONE_LEVEL, **{"scene-density": str(density)})
        # Into the level and a second of it, however slowly frames come.
        test.browser.wait_for("window.icetag.frames >= 400", timeout=300)
        start = test.browser.run("return [performance.now(), window.icetag.frames, "
                                 "window.icetag.frameCpuTotalMs];")
        time.sleep(seconds)
        end = test.browser.run("return [performance.now(), window.icetag.frames, "
                               "window.icetag.frameCpuTotalMs, window.icetag.sceneBuffer];")
    finally:
        test.browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 1})
        test.browser.cdp("Emulation.clearDeviceMetricsOverride")
    frames = end[1] - start[1]
    return (end[0] - start[0]) / frames, (end[2] - start[2]) / frames, end[3]


def main():
    root = os.path.dirname(os.path.dirname(rw.HERE))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default=os.path.join(root, "build/web/site"))
    parser.add_argument("--desktop", default=os.path.join(root, "build/dev/icetag"))
    parser.add_argument("--out", default=os.path.join(root, "build/web/test-output"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--only-phone", action="store_true", help="only the phone-profile figures")
    args = parser.parse_args()
    args.only = None

    total, packed = 0, 0
    print("| file | bytes | gzip -9 |\n| --- | --- | --- |")
    for name, size, gz in download_sizes(args.site):
        total, packed = total + size, packed + gz
        print(f"| {name} | {size:,} | {gz:,} |")
    print(f"| all | {total:,} | {packed:,} |\n")

    test = rw.WebTest(args)
    try:
        first, cached, sent, all_first, all_cached = phone_profile(test, args.runs)
        print("phone profile (915 x 412 at 2.6, 4x CPU slowdown, 20 Mbit/s, 40 ms):")
        print(f"  first visit: first frame {first:.0f} ms after the navigation (median of "
              f"{', '.join(f'{v:.0f}' for v in all_first)}), {sent:,} bytes sent at most")
        print(f"  from the cache: first frame {cached:.0f} ms (median of "
              f"{', '.join(f'{v:.0f}' for v in all_cached)})\n", flush=True)
        print("classic level drawn at the phone's density, 4x CPU slowdown (median of runs):")
        for density in (0, 1.5):
            runs = [phone_frame_time(test, density) for _ in range(args.runs)]
            wall = statistics.median(r[0] for r in runs)
            cpu = statistics.median(r[1] for r in runs)
            label = "full density" if density == 0 else f"3D view at {density} per CSS pixel"
            print(f"  {label}: {wall:.1f} ms a frame ({', '.join(f'{r[0]:.1f}' for r in runs)}), "
                  f"{cpu:.1f} ms in the main loop; 3D view shaded at {runs[-1][2]}", flush=True)
        print()
        if args.only_phone:
            return
        firsts = []
        for i in range(args.runs + 1):
            test.open_page(fresh="1", seed=rw.SEED, fps="60", offline="1")
            first = test.browser.wait_for("window.icetag.firstFrameMs", timeout=120)
            if i == 0:  # the first load also fills the browser's compile cache for the others
                print(f"time to first frame, first load: {first:.0f} ms")
            else:
                firsts.append(first)
        print(f"time to first frame, later loads: median {statistics.median(firsts):.0f} ms over {len(firsts)} loads "
              f"(range {min(firsts):.0f} to {max(firsts):.0f} ms)\n")
        print("| scenario | frames | desktop ms/frame | browser ms/frame | browser / desktop |")
        print("| --- | --- | --- | --- | --- |")
        for label, script in SCENARIOS:
            desk, frames = desktop_ms_per_frame(test, script, args.runs)
            web = browser_ms_per_frame(test, script, args.runs)
            print(f"| {label} | {frames} | {desk:.3f} | {web:.3f} | {web / desk:.2f} |", flush=True)
    finally:
        test.browser.close()
        test.site.close()


if __name__ == "__main__":
    main()
