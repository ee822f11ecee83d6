#!/usr/bin/python3
"""Plays the browser build in headless Chromium as a phone would: serves build-web/ on 127.0.0.1,
drives the page over the DevTools protocol on a 2400 x 1080 landscape touch screen (800 x 360 CSS
pixels at a device scale of 3), and checks what the game logs to the page's console and what the
screenshots show.

    browser_test.py BUILD_DIR [--screenshots DIR]

--screenshots keeps full-size pictures of the boot screen and the Sandbox there. Ends with the line
"N passed, N failed" and exits 1 when anything failed.
"""
import argparse
import base64
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, rasteriser   # noqa: E402
from pictures import read_png   # noqa: E402
import game_flow   # noqa: E402
import installable   # noqa: E402
import firefox   # noqa: E402
import gamepad   # noqa: E402
import watch_replay   # noqa: E402

CSS_WIDTH, CSS_HEIGHT, SCALE = 800, 360, 3
REFERENCE_HEIGHT = 720.0   # the on-screen controls' reference screen height (OnScreenControls)


class Results:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok      {name}")
        else:
            self.failed += 1
            print(f"FAILED  {name}{': ' + detail if detail else ''}")
        return ok


def serve(folder):
    here = os.path.dirname(os.path.abspath(__file__))
    server = subprocess.Popen([sys.executable, os.path.join(here, "..", "..", "scripts", "web-serve.py"), folder,
                               "127.0.0.1:0"], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    match = re.match(r"serving (http://\S+)", line)
    if not match:
        server.kill()
        raise RuntimeError(f"the server did not start: {line!r}")
    return server, match.group(1)


class Phone:
    """One page in Chromium, set up as a phone held sideways."""

    def __init__(self, browser):
        self.page = browser.page()
        self.page.send("Runtime.enable")
        self.page.send("Page.enable")
        self.page.send("Emulation.setDeviceMetricsOverride", width=CSS_WIDTH, height=CSS_HEIGHT,
                       deviceScaleFactor=SCALE, mobile=True,
                       screenOrientation={"type": "landscapePrimary", "angle": 90})
        self.page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open(self, url):
        self.mark = len(self.page.console)
        self.page.send("Page.navigate", url=url)

    def reload(self):
        self.mark = len(self.page.console)
        self.page.send("Page.reload", ignoreCache=True)

    def wait_for(self, text, seconds):
        """The console line (of this page load) that contains `text`, or None."""
        i = self.page.wait_for_console(text, seconds, self.mark)
        return None if i is None else self.page.console[i]

    def lines(self):
        return self.page.console[self.mark:]

    def screenshot(self, scale=0.25):
        shot = self.page.send("Page.captureScreenshot", format="png",
                              clip={"x": 0, "y": 0, "width": CSS_WIDTH, "height": CSS_HEIGHT, "scale": scale})
        return base64.b64decode(shot["data"])

    def touch(self, kind, points):
        self.page.send("Input.dispatchTouchEvent", type=kind,
                       touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4} for i, (x, y) in points])

    def saved_int(self, key):
        """The integer under `key` in the game's save as it stands in the page's file system (which the
        page filled from IndexedDB at start), or None when the save or the key is missing."""
        files = self.page.evaluate("""(() => {
            const FS = Module.FS, out = {};
            let names = [];
            try { names = FS.readdir('/save'); } catch (e) { return out; }
            for (const name of names) {
                if (!name.startsWith('prefs.sqlite3')) continue;
                const bytes = FS.readFile('/save/' + name);
                let text = '';
                for (let i = 0; i < bytes.length; i += 8192)
                    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
                out[name] = btoa(text);
            }
            return out;
        })()""")
        if "prefs.sqlite3" not in files:
            return None
        with tempfile.TemporaryDirectory() as folder:
            for name, data in files.items():
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(base64.b64decode(data))
            db = sqlite3.connect(os.path.join(folder, "prefs.sqlite3"))
            row = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
            db.close()
        return None if row is None else int(row[0])


def controls_in_css():
    """Where the Sandbox's stick and fire button sit, in CSS pixels (y down), and the stick's radius."""
    pixels_h = CSS_HEIGHT * SCALE
    s = pixels_h / REFERENCE_HEIGHT
    margin, stick, fire = 36.0 * s, 80.0 * s, 64.0 * s
    stick_centre = ((margin + stick) / SCALE, CSS_HEIGHT - (margin + stick) / SCALE)
    fire_centre = (CSS_WIDTH - (margin + fire) / SCALE, CSS_HEIGHT - (margin + fire) / SCALE)
    return stick_centre, fire_centre, stick / SCALE


def jet_angle(png):
    return read_png(png).jet_angle()


def errors_in(lines):
    return [l for l in lines if "Aborted" in l or "exception" in l.lower() or "] ERROR" in l.upper()]


CALLBACK = re.compile(r"^\[\s*([\d.]+)\] .*\[Callback\] (\w+)")


def callbacks(lines, until):
    """The ad SDK's notifications in the order the game received them, up to `until` s of game time."""
    found = []
    for line in lines:
        m = CALLBACK.search(line)
        if m and float(m.group(1)) <= until:
            found.append(m.group(2))
    return found


def desktop_callbacks(seconds):
    """The same, from a headless run of the desktop build's Boot scene, when there is one."""
    binary = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "contrail")
    if not os.access(binary, os.X_OK):
        return None
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([binary, "--headless", "--scene", "Boot", "--time-limit", str(seconds), "--log", "-",
                              "--data-dir", data], capture_output=True, text=True, timeout=120)
    return callbacks(run.stdout.splitlines(), seconds)


def test_boot(phone, base, results, screenshots):
    start = time.time()
    phone.open(base + "/")
    booted = phone.wait_for("Scene 'Boot' loaded", 30)
    results.check("the game boots in the browser", booted is not None, "\n".join(phone.lines()[-20:]))
    window = next((l for l in phone.lines() if "Window " in l), "")
    results.check("it draws with WebGL 2 at the phone's full resolution",
                  "2400 x 1080" in window and "WebGL 2" in window, window)
    first = phone.wait_for("Browser: first frame drawn", 30)
    if results.check("a first frame is drawn", first is not None):
        print(f"        {first.split('] ', 1)[-1]}")
    menu = phone.wait_for("Scene 'MainMenu' loaded", 20)
    results.check("the splash screen moves on to the main menu", menu is not None)
    print(f"        boot to main menu took {time.time() - start:.1f} s of wall time")
    # The SDK's worker runs on the main loop here; what the game hears, and in which order, is the same.
    browser_order = callbacks(phone.lines(), 4.5)
    desktop_order = desktop_callbacks(4.5)
    if desktop_order is None:
        print("        (no desktop build to compare the ad SDK's notifications with)")
    else:
        results.check("the ad SDK's notifications arrive as on the desktop",
                      browser_order == desktop_order and len(browser_order) >= 3,
                      f"browser {browser_order}, desktop {desktop_order}")
    results.check("nothing went wrong on the way", not errors_in(phone.lines()), "\n".join(errors_in(phone.lines())))
    if phone.page.exceptions:
        results.check("the page threw nothing", False, "\n".join(phone.page.exceptions))


def test_sandbox(phone, base, results, screenshots):
    phone.open(base + "/?scene=Sandbox&seed=1")
    results.check("the Sandbox starts", phone.wait_for("Browser: first frame drawn", 30) is not None)
    phone.page.pump(1.0)
    before = phone.saved_int("Bullets")
    first = phone.screenshot()
    colours = read_png(first).distinct_colours()
    results.check("the Sandbox's frame is a real picture", colours > 50, f"{colours} colours")
    level = jet_angle(first)
    sound_before = phone.page.evaluate("Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state")
    stick, fire, radius = controls_in_css()
    # One finger on the stick and one on the fire button, together; then the stick goes hard right.
    phone.touch("touchStart", [(0, stick), (1, fire)])
    for step in range(1, 6):
        phone.touch("touchMove", [(0, (stick[0] + radius * step / 5, stick[1])), (1, fire)])
        phone.page.pump(0.05)
    # The jet keeps rolling while the stick is held, so it may come round level again: look a few times.
    held = []
    for _ in range(6):
        phone.page.pump(0.25)
        held.append(phone.screenshot())
    if screenshots:
        with open(os.path.join(screenshots, "browser-sandbox.png"), "wb") as f:
            f.write(phone.screenshot(1.0))
    phone.touch("touchEnd", [])
    phone.page.pump(0.3)
    sound_after = phone.page.evaluate("Module.SDL2.audioContext.state")
    results.check("the sound waits for the first tap and plays from then on",
                  sound_before == "suspended" and sound_after == "running", f"{sound_before}, then {sound_after}")
    results.check("the first tap puts the game full screen", phone.page.evaluate("!!document.fullscreenElement"))
    angles = [a for a in (jet_angle(png) for png in held) if a is not None]
    turned = max(angles, key=lambda a: abs(a - level)) if angles and level is not None else None
    phone.page.pump(0.5)
    after = phone.saved_int("Bullets")
    results.check("firing with the on-screen button spends ammunition",
                  after is not None and after < (before if before is not None else 1000),
                  f"bullets in the save {before} before, {after} after")
    results.check("the stick, held together with fire, rolls the jet",
                  level is not None and turned is not None and abs(turned - level) > 20,
                  f"the jet's wings at {level} degrees level, then at {angles} with the stick right")
    return after


def test_orientation_reaches_the_game(phone, results):
    seen = phone.wait_for("the device's orientation drives the accelerometer", 10)
    results.check("the phone's orientation reaches the input model", seen is not None)


def desktop_mission_frame(frames=(30, 150)):
    """The desktop build's time per frame of mission 1 at the phone's size (ms), from two windowed runs
    of different lengths (their difference leaves out the start), and what drew it (the GL renderer it
    logged); (None, None) without a desktop build."""
    binary = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "contrail")
    if not os.access(binary, os.X_OK):
        return None, None
    took = []
    drawn_by = None
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    for n in frames:
        with tempfile.TemporaryDirectory() as data:
            log = os.path.join(data, "run.log")
            start = time.time()
            run = subprocess.run([binary, "--scene", "GamePlay", "--frames", str(n), "--window", "2400x1080",
                                  "--data-dir", data, "--log", log], capture_output=True, env=env, timeout=180)
            took.append(time.time() - start)
            if run.returncode != 0:
                return None, None
            with open(log, errors="replace") as f:
                window = re.search(r"Window .* pixels on (.*) via ", f.read())
            drawn_by = drawn_by or (window.group(1) if window else None)
    return (took[1] - took[0]) * 1000.0 / (frames[1] - frames[0]), drawn_by


def same_rasteriser(browser_gl, desktop_gl):
    """Whether both builds drew with the same software rasteriser (by its name in the renderer strings)."""
    for name in ("llvmpipe", "SwiftShader", "softpipe"):
        if name in (browser_gl or "") and name in (desktop_gl or ""):
            return name
    return None


def test_download_size(build, results):
    """What a phone downloads, gzip-compressed as a web server would send it."""
    import gzip
    total = 0
    for name in ("index.html", "page.js", "page.css", "contrail.js", "contrail.wasm", "contrail.data"):
        with open(os.path.join(build, name), "rb") as f:
            total += len(gzip.compress(f.read(), 6))
    print(f"        download: {total / 1e6:.2f} MB gzip-compressed")
    results.check("the download is at most 3 MB gzip-compressed", total <= 3_000_000, f"{total} bytes")


def report_frame_times(browser_work, browser_frame, desktop_frame, browser_gl, desktop_gl):
    """Prints the measurement and what drew each build; how fast a frame is gets no pass or fail here
    (both builds draw with a software rasteriser on this machine, and the machine is shared)."""
    def ms(v):
        return "none" if v is None else f"{v:.2f} ms"
    print(f"        mission frame at 2400 x 1080: browser {ms(browser_frame)} a frame ({ms(browser_work)} of it the "
          f"game's work), desktop {ms(desktop_frame)} a frame")
    print(f"        drawn by: browser {browser_gl or 'unknown'}; desktop {desktop_gl or 'unknown'}")
    if browser_frame and desktop_frame:
        shared = same_rasteriser(browser_gl, desktop_gl)
        how = f"both drawn by {shared}" if shared else "not drawn by the same rasteriser"
        print(f"        the browser's frame is {browser_frame / desktop_frame:.1f} times the desktop's ({how})")


def test_hidden_page_pauses(phone, browser, results):
    mark = len(phone.page.console)
    other = phone.page.send("Target.createTarget", url="about:blank")
    hidden = phone.page.evaluate("document.visibilityState")
    paused = phone.page.wait_for_console("the game pauses", 10, mark)
    results.check("hiding the page pauses the game", hidden == "hidden" and paused is not None,
                  f"visibility {hidden}")
    phone.page.send("Target.closeTarget", targetId=other["targetId"])
    resumed = phone.page.wait_for_console("the game resumes", 10, mark)
    results.check("showing it again resumes", resumed is not None)


def test_reload_keeps_the_save(phone, spent, results):
    phone.page.pump(1.0)   # the write to IndexedDB runs in the background
    phone.reload()
    started = phone.wait_for("Browser: first frame drawn", 30)
    kept = phone.saved_int("Bullets") if started else None
    results.check("a reload finds the ammunition where it was", spent is not None and kept == spent,
                  f"{spent} before the reload, {kept} after")
    refused = [l for l in phone.lines() if "progress will not be kept" in l]
    results.check("the browser's storage was available", not refused, "\n".join(refused))


def test_portrait_notice(phone, results):
    def notice_shown():
        return phone.page.evaluate("getComputedStyle(document.getElementById('turn')).display") != "none"
    phone.page.send("Emulation.setDeviceMetricsOverride", width=CSS_HEIGHT, height=CSS_WIDTH, deviceScaleFactor=SCALE,
                    mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})
    phone.page.pump(0.5)
    upright = notice_shown()
    phone.page.send("Emulation.setDeviceMetricsOverride", width=CSS_WIDTH, height=CSS_HEIGHT, deviceScaleFactor=SCALE,
                    mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
    phone.page.pump(0.5)
    results.check("held upright, the page asks to turn the phone, and not when sideways",
                  upright and not notice_shown())


def test_run_that_ends(phone, base, results):
    phone.open(base + "/?scene=Sandbox&frames=30")
    stopped = phone.wait_for("Stopped after 30 frames", 30)
    phone.page.pump(0.3)
    said = phone.page.evaluate("document.getElementById('status').textContent")
    results.check("a run that ends stops its loop and the page says how to play again",
                  stopped is not None and "Reload the page" in said and not phone.page.exceptions,
                  f"{stopped}; page: {said!r}; {phone.page.exceptions}")


def test_storage_refused(base, results):
    browser = Browser()
    try:
        phone = Phone(browser)
        # What a private window does to a page that asks for IndexedDB.
        phone.page.send("Page.addScriptToEvaluateOnNewDocument", source="""
            IDBFactory.prototype.open = function () { throw new DOMException("refused", "SecurityError"); };""")
        phone.open(base + "/?scene=Sandbox&seed=1")
        started = phone.wait_for("Browser: first frame drawn", 30) is not None
        phone.page.pump(1.0)
        _, fire, _ = controls_in_css()
        phone.touch("touchStart", [(0, fire)])
        phone.page.pump(1.0)
        phone.touch("touchEnd", [])
        phone.page.pump(0.5)
        said = [l for l in phone.lines() if "progress will not be kept" in l]
        bullets = phone.saved_int("Bullets")
        results.check("with storage refused the game says once that progress will not be kept",
                      started and len(said) == 1, "\n".join(said) or "nothing said")
        results.check("and plays on, saving in memory", bullets is not None and bullets < 1000, f"bullets {bullets}")
    finally:
        browser.close()


def test_without_webgl2(base, results):
    browser = Browser(extra_flags=["--disable-3d-apis"])
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send("Page.navigate", url=base + "/")
        page.pump(2.0)
        shown = page.evaluate("(() => { const n = document.getElementById('nowebgl'); "
                              "return n && !n.hidden ? n.innerText : ''; })()")
        results.check("without WebGL 2 the page says so in words", "needs WebGL 2" in (shown or ""), repr(shown))
        results.check("and does not start the game", page.evaluate("typeof Module") == "undefined")
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.build, "contrail.wasm")):
        print(f"browser_test: no browser build in {args.build}", file=sys.stderr)
        return 2
    results = Results()
    name, drawn_by = rasteriser()
    way = "the system's OpenGL through ANGLE" if name == "system" else "SwiftShader, the system's OpenGL did not work"
    print(f"        WebGL drawn by {drawn_by} ({way})")
    test_download_size(args.build, results)
    server, base = serve(args.build)
    browser = Browser()
    try:
        phone = Phone(browser)
        # A phone reports its orientation all the time, lying flat here, from before the game starts.
        phone.page.send("DeviceOrientation.setDeviceOrientationOverride", alpha=10, beta=0, gamma=0)
        test_boot(phone, base, results, args.screenshots)
        installable.test_manifest(phone, base, results)
        test_orientation_reaches_the_game(phone, results)
        game_flow.test_main_menu(phone, results, args.screenshots)
        if game_flow.test_taps_to_mission_1(phone, results, args.screenshots, SCALE):
            installable.report_heap(phone, results)
            stick, fire, radius = controls_in_css()
            game_flow.test_stick_and_fire(phone, results, stick, fire, radius)
            game_flow.test_tilt_steering(phone, results, SCALE)
            game_flow.test_tilt_calibration(phone, results, SCALE)
            test_hidden_page_pauses(phone, browser, results)
            # The focus loss left the mission on its pause panel.
            installable.report_pause_cpu(phone, browser, results, lambda: game_flow.resume(phone, results, SCALE))
            desktop, desktop_gl = desktop_mission_frame()
            report_frame_times(game_flow.frame_work(phone, 30), game_flow.frame_interval(phone), desktop,
                               rasteriser()[1], desktop_gl)
            game_flow.test_coins_kept(phone, results, SCALE)
        spent = test_sandbox(phone, base, results, args.screenshots)
        test_reload_keeps_the_save(phone, spent, results)
        watch_replay.test_watch_replay(phone, base, results, SCALE)
        test_portrait_notice(phone, results)
        test_run_that_ends(phone, base, results)
        browser.close()
        browser = None
        test_storage_refused(base, results)
        installable.test_offline_and_wake_lock(Phone, base, results)
        installable.test_update(Phone, args.build, serve, results)
        gamepad.test_gamepad(Phone, base, results)
        firefox.test_firefox(base, results, os.path.join(args.screenshots, "browser-firefox-sandbox.png")
                             if args.screenshots else None)
        test_without_webgl2(base, results)
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
    print(f"{results.passed} passed, {results.failed} failed")
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
