"""The page in Firefox (Debian's firefox-esr) under Xvfb, drawing WebGL with the system's OpenGL,
driven over WebDriver BiDi: it boots to the main menu, and the Sandbox draws a real frame.

    firefox.py BUILD_DIR [--screenshot FILE]    (or from browser_test.py, when Firefox is installed)
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures import read_png   # noqa: E402

WIDTH, HEIGHT = 1280, 720
PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.aboutwelcome.enabled": False,
    "webgl.force-enabled": True,
    "media.autoplay.default": 0,
}


def find_firefox():
    for name in (os.environ.get("CONTRAIL_FIREFOX"), "firefox-esr", "firefox"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class Firefox:
    def __init__(self, firefox):
        self.profile = tempfile.mkdtemp(prefix="contrail-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for key, value in PREFS.items():
                f.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            ["xvfb-run", "-a", "-s", f"-screen 0 {WIDTH}x{HEIGHT}x24", firefox, "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=0", "-width", str(WIDTH), "-height", str(HEIGHT), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)
        self.url = self._wait_for_address()
        self.ws = websocket.create_connection(self.url + "/session", timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.send("session.new", capabilities={})
        self.send("session.subscribe", events=["log.entryAdded"])
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]

    def _wait_for_address(self):
        deadline = time.time() + 60
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                if self.process.poll() is not None:
                    raise RuntimeError(f"Firefox ended at start (status {self.process.returncode})")
                continue
            match = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if match:
                # Firefox's further messages must not fill the pipe and stall it.
                subprocess.Popen(["cat"], stdin=self.process.stderr, stdout=subprocess.DEVNULL)
                return match.group(1)
        raise RuntimeError("Firefox did not open its WebDriver BiDi port")

    def send(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = self._receive(60)
            if message is None:
                raise RuntimeError(f"no answer to {method}")
            if message.get("id") == mine:
                if message.get("type") == "error" or "error" in message:
                    raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})

    def _receive(self, timeout):
        self.ws.settimeout(timeout)
        try:
            message = json.loads(self.ws.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if message.get("method") == "log.entryAdded":
            self.console.append(message["params"].get("text") or "")
        return message

    def wait_for(self, text, seconds, start=0):
        end = time.time() + seconds
        while True:
            for i in range(start, len(self.console)):
                if text in self.console[i]:
                    return i
            if time.time() >= end:
                return None
            self._receive(min(0.2, max(0.01, end - time.time())))

    def pump(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self._receive(max(0.01, end - time.time()))

    def open(self, url):
        mark = len(self.console)
        self.send("browsingContext.navigate", context=self.context, url=url, wait="none")
        return mark

    def screenshot(self):
        return base64.b64decode(self.send("browsingContext.captureScreenshot", context=self.context)["data"])

    def close(self):
        try:
            self.ws.close()
        except OSError:
            pass
        try:
            os.killpg(self.process.pid, 15)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, 9)
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def test_firefox(base, results, screenshot=None):
    firefox = find_firefox()
    if not firefox or not shutil.which("xvfb-run"):
        print("        (no Firefox or no Xvfb here: the page was not played in Firefox)")
        return
    try:
        browser = Firefox(firefox)
    except RuntimeError as e:
        results.check("Firefox starts under Xvfb", False, str(e))
        return
    try:
        mark = browser.open(base + "/")
        menu = browser.wait_for("Scene 'MainMenu' loaded", 90, mark)
        window = next((l for l in browser.console[mark:] if "Window " in l), "")
        results.check("in Firefox the game boots to the main menu", menu is not None,
                      "\n".join(browser.console[mark:][-15:]))
        if window:
            print(f"        Firefox: {window.split('] ', 1)[-1]}")
        mark = browser.open(base + "/?scene=Sandbox&seed=1")
        drawn = browser.wait_for("Browser: first frame drawn", 60, mark)
        browser.pump(3.0)
        png = browser.screenshot() if drawn is not None else b""
        colours = read_png(png).distinct_colours() if png else 0
        results.check("and draws the Sandbox", drawn is not None and colours > 50, f"{colours} colours")
        if screenshot and png:
            with open(screenshot, "wb") as f:
                f.write(png)
    finally:
        browser.close()


if __name__ == "__main__":
    import argparse
    import browser_test
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    server, base = browser_test.serve(args.build)
    results = browser_test.Results()
    try:
        test_firefox(base, results, args.screenshot)
    finally:
        server.terminate()
    print(f"{results.passed} passed, {results.failed} failed")
    sys.exit(1 if results.failed else 0)
