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
        spent = test.browser.run("return window.icetag.frameCpuMs.reduce((a, b) => a + b, 0);")
        trace = test.page_trace()
        frames = int(trace.strip().splitlines()[-1].split('"frame":')[1].split(",")[0])
        costs.append(spent / frames)
    return statistics.median(costs)


def main():
    root = os.path.dirname(os.path.dirname(rw.HERE))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default=os.path.join(root, "build/web/site"))
    parser.add_argument("--desktop", default=os.path.join(root, "build/dev/icetag"))
    parser.add_argument("--out", default=os.path.join(root, "build/web/test-output"))
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    total, packed = 0, 0
    print("| file | bytes | gzip -9 |\n| --- | --- | --- |")
    for name, size, gz in download_sizes(args.site):
        total, packed = total + size, packed + gz
        print(f"| {name} | {size:,} | {gz:,} |")
    print(f"| all | {total:,} | {packed:,} |\n")

    test = rw.WebTest(args)
    try:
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
