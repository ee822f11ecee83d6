// The page of the browser build: checks for WebGL 2, keeps the save folder in IndexedDB, and on the
// first tap goes full screen, asks for landscape, for the orientation sensor and for sound.
"use strict";

(function () {
  const SAVE = "/save";   // the game's data folder (see DefaultDataDir)
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");

  function hasWebGl2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGl2()) {
    status.textContent = "";
    document.getElementById("nowebgl").hidden = false;
    console.warn("Contrail: no WebGL 2 in this browser");
    return;
  }

  // The command line from the page's address: ?scene=Sandbox&seed=3 and the like.
  const allowed = ["scene", "seed", "ads", "time-limit", "frames"];
  const args = ["--log", "-", "--window", `${window.innerWidth}x${window.innerHeight}`];
  const query = new URLSearchParams(window.location.search);
  for (const key of allowed) if (query.has(key)) args.push(`--${key}`, query.get(key));
  if (query.has("offline")) args.push("--offline");

  let syncing = false, again = false;
  const Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { status.textContent = text; },
    preRun: [() => {
      // Read the save back before main() opens it.
      FS.mkdir(SAVE);
      try {
        FS.mount(IDBFS, {}, SAVE);
      } catch (e) {
        Module.contrailStorageRefused = true;
        return;
      }
      Module.addRunDependency("save");
      FS.syncfs(true, (error) => {
        if (error) {
          Module.contrailStorageRefused = true;
          console.warn("Contrail: the browser's storage is not available:", error);
        }
        Module.removeRunDependency("save");
      });
    }],
    // Writes the save folder through to IndexedDB; saves made during a write go out with the next.
    contrailPersist: () => {
      if (Module.contrailStorageRefused) return;
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, (error) => {
        syncing = false;
        if (error) {
          Module.contrailStorageRefused = true;
          console.warn("Contrail: the save could not be written to the browser's storage:", error);
          return;
        }
        if (again) { again = false; Module.contrailPersist(); }
        else window.dispatchEvent(new Event("contrail-saved"));
      });
    },
    onAbort: (what) => { status.textContent = "Contrail stopped: " + what; },
    // The game quit (its own quit, or a counted run's end): the page says how to play again.
    contrailStopped: () => {
      Module.contrailPersist();
      status.textContent = "The game has ended. Reload the page to play again.";
    },
  };
  window.Module = Module;

  document.addEventListener("visibilitychange", () => {
    if (Module._contrail_page_hidden) Module._contrail_page_hidden(document.hidden ? 1 : 0);
    // A hidden page may be closed without another word: whatever is still unwritten goes out now.
    if (document.hidden && Module.calledRun) Module.contrailPersist();
  });

  // Browsers allow full screen, orientation lock, the motion sensor and sound only from a tap, and a
  // touch counts as one when the finger lifts (touchend), not when it lands.
  let asked = false;
  function onTap() {
    // Sound: on every tap until it plays (the game may not have made its audio yet at the first).
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== "running") audio.resume().catch(() => {});
    if (asked) return;
    asked = true;
    const root = document.documentElement;
    const full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && matchMedia("(pointer: coarse)").matches) {
      Promise.resolve(full.call(root)).then(() => {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      }).catch(() => {});
    }
    if (window.DeviceOrientationEvent && typeof DeviceOrientationEvent.requestPermission === "function")
      DeviceOrientationEvent.requestPermission().catch(() => {});
  }
  for (const type of ["touchend", "pointerup", "keydown"]) window.addEventListener(type, onTap, true);

  const script = document.createElement("script");
  script.src = "contrail.js";
  script.onerror = () => { status.textContent = "Contrail could not be loaded."; };
  document.body.appendChild(script);
})();
