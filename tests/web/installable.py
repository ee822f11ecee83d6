"""The browser test's checks of the phone web app: the manifest and its icons, the offline copy (the
service worker installs, and the page reloaded with the network off boots and plays the Sandbox),
the screen wake lock held in flight and let go when the game stops, and the CPU the page takes on
the pause panel against flying."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

from devtools import Browser
from pictures import read_png

MANIFEST_WANTED = {"display": "fullscreen", "orientation": "landscape"}
# Key "7" stops the Sandbox's time (its diagnostics keys), "0" runs it again at full speed.
STOP_KEY = {"key": "7", "code": "Digit7", "windowsVirtualKeyCode": 55}
RUN_KEY = {"key": "0", "code": "Digit0", "windowsVirtualKeyCode": 48}


def png_size(data):
    picture = read_png(data)
    return picture.width, picture.height


def test_manifest(phone, base, results):
    """Whether the page names a manifest that Chromium reads without complaint and that holds what
    an install needs: names, start address, full screen in landscape, colours and both icons."""
    reply = phone.page.send("Page.getAppManifest")
    errors = [e.get("message") for e in reply.get("errors", [])]
    results.check("the page's web app manifest is served and Chromium finds no fault in it",
                  reply.get("url", "").endswith("manifest.webmanifest") and reply.get("data") and not errors,
                  f"url {reply.get('url')!r}, errors {errors}")
    try:
        manifest = json.loads(reply.get("data") or "{}")
    except ValueError as e:
        results.check("the manifest is JSON", False, str(e))
        return
    missing = [k for k in ("name", "short_name", "start_url", "theme_color", "background_color") if not manifest.get(k)]
    wrong = {k: manifest.get(k) for k, v in MANIFEST_WANTED.items() if manifest.get(k) != v}
    results.check("it names the game, its start, its colours, and full screen in landscape",
                  not missing and not wrong, f"missing {missing}, wrong {wrong}")
    sizes = set()
    for icon in manifest.get("icons", []):
        with urllib.request.urlopen(f"{base}/{icon['src']}") as r:
            w, h = png_size(r.read())
        if icon.get("sizes") == f"{w}x{h}":
            sizes.add(w)
    results.check("its icons are PNGs of 192 and 512 pixels, as it says", {192, 512} <= sizes, f"found {sorted(sizes)}")
    touch = phone.page.evaluate("(document.querySelector('link[rel=apple-touch-icon]') || {}).href || ''")
    ok = False
    if touch:
        with urllib.request.urlopen(touch) as r:
            ok = png_size(r.read()) == (180, 180)
    results.check("and iOS's home screen has its 180-pixel icon", ok, touch)


def key(phone, which):
    for kind in ("keyDown", "keyUp"):
        phone.page.send("Input.dispatchKeyEvent", type=kind, **which)


def lock_lines(phone, since):
    return [l for l in phone.page.console[since:] if "wake lock" in l]


def test_offline_and_wake_lock(phone_type, base, results):
    """A first visit installs the offline copy; the page reloaded with the network off then boots and
    plays the Sandbox, with the screen wake lock held while it flies and let go when its time stops."""
    browser = Browser()
    try:
        phone = phone_type(browser)
        origin = base.rstrip("/")
        try:
            phone.page.send("Browser.grantPermissions", origin=origin, permissions=["wakeLockScreen"])
        except RuntimeError as e:
            print(f"        (the wake lock permission could not be granted: {e})")
        phone.open(base + "/?scene=Sandbox&seed=1")
        ready = phone.wait_for("Contrail: ready to play offline", 60)
        results.check("the service worker installs the offline copy on the first visit", ready is not None,
                      "\n".join(l for l in phone.lines() if "offline" in l))
        controlled = phone.page.evaluate("""navigator.serviceWorker.ready.then(() => new Promise((done) => {
            if (navigator.serviceWorker.controller) return done(true);
            navigator.serviceWorker.addEventListener('controllerchange', () => done(true));
            setTimeout(() => done(!!navigator.serviceWorker.controller), 5000);
        }))""")
        results.check("and serves the page from then on", controlled is True)

        phone.page.send("Network.enable")
        phone.page.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                        uploadThroughput=-1)
        phone.mark = len(phone.page.console)
        phone.page.send("Page.reload", ignoreCache=False)
        started = phone.wait_for("Browser: first frame drawn", 60)
        phone.page.pump(2.0)
        online = phone.page.evaluate("navigator.onLine")
        colours = read_png(phone.screenshot()).distinct_colours() if started else 0
        moved = phone.page.evaluate("Module.SDL2 !== undefined") and phone.wait_for("Sandbox:", 12) is not None
        results.check("with the network off, the reloaded page boots and plays the Sandbox",
                      started is not None and online is False and colours > 50 and moved,
                      f"started {started is not None}, onLine {online}, {colours} colours, status line {moved}")

        flying = phone.mark   # the Sandbox flies from its first frame
        asked = phone.wait_for("the screen is to stay awake", 5)
        held = phone.page.wait_for_console("screen wake lock held", 5, flying)
        refused = [l for l in lock_lines(phone, flying) if "refused" in l or "no screen wake lock" in l]
        if refused and held is None:
            print(f"        the browser's answer to the wake lock: {refused[0]}")
            results.check("in flight the game asks to keep the screen awake (the browser said no here)",
                          asked is not None)
        else:
            results.check("in flight the screen wake lock is held", asked is not None and held is not None,
                          "\n".join(lock_lines(phone, flying)) or "nothing said")
            stop = len(phone.page.console)
            key(phone, STOP_KEY)
            released = phone.page.wait_for_console("screen wake lock released", 5, stop)
            slow = phone.page.wait_for_console("drawing at the low rate", 5, stop)
            key(phone, RUN_KEY)
            again = phone.page.wait_for_console("screen wake lock held", 5, stop)
            results.check("the game stopped lets the lock go and draws at the low rate; flying again takes it back",
                          released is not None and slow is not None and again is not None and again > released,
                          "\n".join(lock_lines(phone, stop)))
        phone.page.send("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                        uploadThroughput=-1)
    finally:
        browser.close()


def cpu_seconds(browser):
    """CPU seconds (user and system) used so far by Chromium and every process it started."""
    tick = os.sysconf("SC_CLK_TCK")
    parents, times = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        times[int(entry)] = (int(fields[11]) + int(fields[12])) / tick
    ours, grew = {browser.process.pid}, True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in ours and pid not in ours:
                ours.add(pid)
                grew = True
    return sum(times.get(pid, 0.0) for pid in ours)


def cpu_per_minute(phone, browser, seconds):
    phone.page.pump(1.0)   # the change of pace settles
    start, wall = cpu_seconds(browser), time.time()
    phone.page.pump(seconds)
    return (cpu_seconds(browser) - start) * 60.0 / (time.time() - wall)


def report_pause_cpu(phone, browser, results, resume, seconds=8.0):
    """The mission on its pause panel (where the hidden page left it), then flying again after
    `resume()`: CPU seconds a minute of wall time for each, as a figure (the machine is shared and
    draws in software, so no pass or fail rests on it)."""
    paused = cpu_per_minute(phone, browser, seconds)
    resumed = resume()
    flying = cpu_per_minute(phone, browser, seconds) if resumed else None
    if flying:
        print(f"        CPU on the pause panel: {paused:.1f} s a minute; flying: {flying:.1f} s a minute "
              f"({100.0 * paused / flying:.0f}% of flying)")
    else:
        print(f"        CPU on the pause panel: {paused:.1f} s a minute (the mission did not resume to compare)")
    return resumed


HEAP_GOAL_MB = 128


def report_heap(phone, results):
    """The WebAssembly heap once a mission has loaded: what a phone's browser weighs the tab by."""
    size = phone.page.evaluate("(typeof wasmMemory !== 'undefined' ? wasmMemory.buffer : HEAP8.buffer).byteLength")
    print(f"        WebAssembly heap with mission 1 loaded: {size / 2**20:.0f} MB")
    results.check(f"the WebAssembly heap with a mission loaded is under {HEAP_GOAL_MB} MB",
                  size is not None and size < HEAP_GOAL_MB * 2**20, f"{size} bytes")


def regenerate_worker(folder):
    here = os.path.dirname(os.path.abspath(__file__))
    web = os.path.join(here, "..", "..", "web")
    subprocess.run([sys.executable, os.path.join(web, "offline-files.py"), os.path.join(web, "service-worker.js"), folder],
                   check=True, stdout=subprocess.DEVNULL)


def append(folder, name, text):
    with open(os.path.join(folder, name), "a") as f:
        f.write(text)


CACHES = "caches.keys().then((k) => k.filter((n) => n.startsWith('contrail-')).sort())"


def test_update(phone_type, build, serve, results):
    """A new build on the server: one whose files do not all match its worker (a server half-way
    through an update) installs nothing and the old version plays on; a whole one installs beside
    the old, takes over once no page of the old one is open, and the old cache goes whole."""
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "site")
        shutil.copytree(build, copy)
        server, base = serve(copy)
        browser = Browser()
        try:
            phone = phone_type(browser)
            phone.open(base + "/?scene=Sandbox&seed=1")
            ready = phone.wait_for("Contrail: ready to play offline", 60)
            first = phone.page.evaluate(CACHES) if ready else None

            append(copy, "page.css", "\n/* the next build */\n")
            regenerate_worker(copy)
            append(copy, "page.css", "/* a file the worker was not built with */\n")
            phone.mark = len(phone.page.console)
            phone.page.send("Page.reload", ignoreCache=False)
            failed = phone.wait_for("the offline copy could not be made", 30)
            plays = phone.wait_for("Browser: first frame drawn", 30)
            after_half = phone.page.evaluate(CACHES)
            results.check("a half-updated server installs nothing: the old version plays on, its cache alone",
                          ready is not None and failed is not None and plays is not None and after_half == first,
                          f"caches {first} then {after_half}")

            regenerate_worker(copy)
            phone.mark = len(phone.page.console)
            phone.page.send("Page.reload", ignoreCache=False)
            waiting = phone.wait_for("a new version is ready", 30)
            both = phone.page.evaluate(CACHES)
            phone.page.send("Page.navigate", url="about:blank")   # no page of the old version open
            phone.page.pump(2.0)
            phone.open(base + "/?scene=Sandbox&seed=1")
            phone.wait_for("Browser: first frame drawn", 30)
            phone.page.pump(1.0)
            last = phone.page.evaluate(CACHES)
            results.check("a whole new build waits beside the old one, then replaces its cache whole",
                          waiting is not None and len(both or []) == 2 and last and len(last) == 1 and last != first,
                          f"caches {first}, then {both}, then {last}")
        finally:
            browser.close()
            server.terminate()
            server.wait()
