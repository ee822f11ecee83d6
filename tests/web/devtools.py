"""A small client of Chromium's DevTools protocol: starts a headless Chromium of its own, talks to
one page over the protocol's WebSocket, and collects the page's console.

WebGL is drawn, when that works headless, through ANGLE on the system's OpenGL: on a machine without a
GPU that is Mesa's llvmpipe, the rasteriser the desktop build draws with, so the two builds' frames
compare fairly. Otherwise Chromium's own SwiftShader draws. CONTRAIL_WEB_GL=swiftshader or =system
picks one without trying."""
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


def find_chromium():
    for name in (os.environ.get("CONTRAIL_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no Chromium found (install Debian's chromium, or set CONTRAIL_CHROMIUM)")


# Chromium's flags for each way of drawing WebGL.
RASTERISERS = {
    "system": ["--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist"],
    "swiftshader": ["--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
}

WEBGL_RENDERER = """(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return '';
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
})()"""

_chosen = None


def rasteriser(chromium=None):
    """(name, what draws WebGL): "system" when ANGLE runs on the system's OpenGL here (and is not
    SwiftShader in disguise), else "swiftshader". Tried once per run."""
    global _chosen
    if _chosen is None:
        wanted = os.environ.get("CONTRAIL_WEB_GL", "")
        for name in ([wanted] if wanted in RASTERISERS else ["system", "swiftshader"]):
            try:
                browser = Browser(chromium, rasteriser_name=name)
            except RuntimeError:
                continue
            try:
                page = browser.page()
                drawn_by = page.evaluate(WEBGL_RENDERER) or ""
            except RuntimeError:
                drawn_by = ""
            finally:
                browser.close()
            if drawn_by and (name == "swiftshader" or "SwiftShader" not in drawn_by):
                _chosen = (name, drawn_by)
                break
        else:
            _chosen = ("swiftshader", "SwiftShader (not confirmed)")
    return _chosen


class Browser:
    def __init__(self, chromium=None, extra_flags=(), rasteriser_name=None):
        self.profile = tempfile.mkdtemp(prefix="contrail-chromium-")
        name = rasteriser_name or rasteriser(chromium)[0]
        flags = [
            "--headless", *RASTERISERS[name],
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic",
            f"--user-data-dir={self.profile}", "--remote-debugging-port=0", *extra_flags, "about:blank",
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")   # Chromium refuses to start as root without it
        self.process = subprocess.Popen([chromium or find_chromium(), *flags],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.port = self._wait_for_port()

    def _wait_for_port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"Chromium ended at start (status {self.process.returncode})")
            try:
                with open(path) as f:
                    return int(f.readline())
            except (OSError, ValueError):
                time.sleep(0.1)
        raise RuntimeError("Chromium did not open its DevTools port")

    def page(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as r:
            targets = json.load(r)
        target = next(t for t in targets if t["type"] == "page")
        return Page(target["webSocketDebuggerUrl"])

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []   # every console line the page printed, in order
        self.exceptions = []
        self.events = []

    def send(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = self._receive(timeout=60)
            if message is None:
                raise RuntimeError(f"no answer to {method}")
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})

    def _receive(self, timeout):
        self.ws.settimeout(timeout)
        try:
            message = json.loads(self.ws.recv())
        except websocket.WebSocketTimeoutException:
            return None
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"]))
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.exceptions.append(details.get("exception", {}).get("description", details.get("text")))
        elif method:
            self.events.append(message)
        return message

    def pump(self, seconds):
        """Collects events for that long."""
        end = time.time() + seconds
        while time.time() < end:
            self._receive(timeout=max(0.01, end - time.time()))

    def wait_for_console(self, text, seconds, start=0):
        """The index of the first console line from `start` on that contains `text`, or None."""
        end = time.time() + seconds
        while True:
            for i in range(start, len(self.console)):
                if text in self.console[i]:
                    return i
            if time.time() >= end:
                return None
            self._receive(timeout=min(0.2, max(0.01, end - time.time())))

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"page script failed: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")
