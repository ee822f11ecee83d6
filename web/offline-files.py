#!/usr/bin/python3
"""Writes the browser build's service worker: web/service-worker.js with the page's files and the
SHA-256 of each, and a version made from them, as BUILD_DIR/service-worker.js.

    offline-files.py TEMPLATE BUILD_DIR
"""
import hashlib
import json
import os
import sys

FILES = ["index.html", "page.js", "page.css", "manifest.webmanifest", "contrail.js", "contrail.wasm",
         "contrail.data", "icons/icon-192.png", "icons/icon-512.png", "icons/apple-touch-icon.png"]


def main():
    template, build = sys.argv[1], sys.argv[2]
    hashes = {}
    for name in FILES:
        with open(os.path.join(build, name), "rb") as f:
            hashes[name] = hashlib.sha256(f.read()).hexdigest()
    version = hashlib.sha256("".join(f"{n}={h}\n" for n, h in hashes.items()).encode()).hexdigest()[:16]
    with open(template) as f:
        text = f.read()
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(hashes, indent=2))
    out = os.path.join(build, "service-worker.js")
    with open(out + ".new", "w") as f:
        f.write(text)
    os.replace(out + ".new", out)
    print(f"service-worker.js: version {version}, {len(hashes)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
