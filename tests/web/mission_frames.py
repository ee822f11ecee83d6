#!/usr/bin/python3
"""How mission 1 runs in the browser build on a phone's screen, with DevTools CPU throttling standing
in for a phone's slower CPU: for each screen and CPU rate, mission 1 is opened straight away
(?scene=GamePlay), FLY! is tapped, and the next seconds of flight are timed with the page's animation
frames. Printed per run: frames a second, the share of frames over 20 ms, the game's own work per
frame (mean and 99th percentile, read from the game) and the render scale it settled on. Reported, not asserted:
the machine is shared and draws WebGL in software.

    mission_frames.py BUILD_DIR [OTHER_BUILD_DIR...] [--seconds S] [--rounds N] [--screenshot DIR]
                      [--cpu RATE]... [--screen WxH]...

With more than one build, each screen and CPU rate flies every build in turn, so a comparison shares
the machine's load of the moment. --screenshot keeps a full-size picture of each 2400 x 1080 run's
last frame there.
"""
import argparse
import base64
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, rasteriser   # noqa: E402
import browser_test   # noqa: E402

# (device pixels, CSS pixels, device scale)
SCREENS = [((2400, 1080), (800, 360), 3), ((1280, 720), (640, 360), 2)]
CPU_RATES = [1, 4]
# FLY! sits at the screen's centre across and this far up from the bottom (the HUD scales with height).
FLY_UP = 449.45 / 1080.0

FRAME_TIMES = """new Promise((done) => {
    const times = [];
    let last = 0;
    const end = performance.now() + %d;
    function next(now) {
        if (last) times.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(next); else done(times);
    }
    requestAnimationFrame(next);
})"""


def fly(base, screen, cpu, seconds, screenshot_dir, tag=""):
    (w, h), (cw, ch), scale = screen
    browser = Browser()
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send("Emulation.setDeviceMetricsOverride", width=cw, height=ch, deviceScaleFactor=scale, mobile=True,
                  screenOrientation={"type": "landscapePrimary", "angle": 90})
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.send("Page.navigate", url=base + "/?scene=GamePlay&seed=1")
        if page.wait_for_console("Browser: first frame drawn", 60) is None:
            raise RuntimeError("the mission did not start in the browser")
        page.pump(3.0)   # past the first frames, which upload the scene's meshes
        point = {"x": cw / 2, "y": ch * (1.0 - FLY_UP), "id": 0, "radiusX": 4, "radiusY": 4}
        page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        page.pump(0.08)
        page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        mark = len(page.console)
        page.send("Emulation.setCPUThrottlingRate", rate=cpu)
        page.evaluate("Module._contrail_frame_work_reset && Module._contrail_frame_work_reset()")
        times = page.evaluate(FRAME_TIMES % int(seconds * 1000))
        work = page.evaluate("Module._contrail_frame_work ? [Module._contrail_frame_work(0), "
                             "Module._contrail_frame_work(99)] : null")
        page.send("Emulation.setCPUThrottlingRate", rate=1)
        lines = page.console[mark:]
        if not work or work[0] < 0:   # a build without the readout: its log line, when one came
            logged = [float(m.group(1)) for m in (re.search(r"frame work ([\d.]+) ms", l) for l in lines) if m]
            work = [logged[-1], None] if logged else None
        scales = [l for l in page.console if "Render scale" in l]
        timed = next((l.split("frames timed by ", 1)[1] for l in scales if "frames timed by" in l), None)
        if screenshot_dir:
            shot = page.send("Page.captureScreenshot", format="png",
                             clip={"x": 0, "y": 0, "width": cw, "height": ch, "scale": 1})
            with open(os.path.join(screenshot_dir, f"mission-{tag}{w}x{h}-cpu{cpu}.png"), "wb") as f:
                f.write(base64.b64decode(shot["data"]))
        return {
            "fps": 1000.0 * len(times) / max(sum(times), 1.0),
            "over20": sum(1 for t in times if t > 20.0) / max(len(times), 1),
            "work": work[0] if work else None,
            "p99": work[1] if work else None,
            "scale": scales[-1].split("Render scale", 1)[1].strip(" :") if scales else "not logged",
            "timed": timed,
        }
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--screenshot")
    parser.add_argument("--cpu", type=int, action="append", help="only these CPU rates (default 1 and 4)")
    parser.add_argument("--screen", action="append", help="only these screens, as 2400x1080 or 1280x720")
    args = parser.parse_args()
    rates = args.cpu or CPU_RATES
    screens = [s for s in SCREENS if not args.screen or f"{s[0][0]}x{s[0][1]}" in args.screen]
    for build in args.builds:
        if not os.path.exists(os.path.join(build, "contrail.wasm")):
            print(f"mission_frames: no browser build in {build}", file=sys.stderr)
            return 2
    print(f"        mission 1 in the browser, WebGL drawn by {rasteriser()[1]}, {args.seconds:.0f} s after FLY!")
    servers = [browser_test.serve(build) for build in args.builds]
    try:
        for screen in screens:
            for cpu in rates:
                runs = {i: [] for i in range(len(args.builds))}
                for _ in range(args.rounds):
                    for i, (_, base) in enumerate(servers):
                        tag = f"{i + 1}-" if len(args.builds) > 1 else ""
                        shots = args.screenshot if screen is SCREENS[0] else None
                        runs[i].append(fly(base, screen, cpu, args.seconds, shots, tag))
                for i, build in enumerate(args.builds):
                    report(screen, cpu, runs[i], build if len(args.builds) > 1 else None)
    finally:
        for server, _ in servers:
            server.terminate()
            server.wait()
    return 0


def report(screen, cpu, runs, build):
    fps = statistics.median(r["fps"] for r in runs)
    over = statistics.median(r["over20"] for r in runs)
    works = [r["work"] for r in runs if r["work"] is not None]
    p99s = [r["p99"] for r in runs if r["p99"] is not None]
    work = f"{statistics.median(works):.2f} ms" if works else "not logged"
    if p99s:
        work += f" (p99 {statistics.median(p99s):.1f})"
    (w, h) = screen[0]
    timed = f", frames timed by {runs[-1]['timed']}" if runs[-1]["timed"] and "timed by" not in runs[-1]["scale"] else ""
    print(f"        {w}x{h} at {cpu}x CPU{' (' + build + ')' if build else ''}: {fps:.1f} fps, "
          f"{over * 100:.0f}% of frames over 20 ms, game's work {work} a frame, "
          f"render scale {runs[-1]['scale']}{timed}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
