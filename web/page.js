// The page of the browser build: checks for WebGL 2, keeps the save folder in IndexedDB (and asks
// the browser to keep that storage once the first save is written), installs the offline copy (the
// service worker), holds a screen wake lock and vibrates when the game asks, and on the first tap
// goes full screen, asks for landscape, for the orientation sensor and for sound.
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

  let syncing = false, again = false, persistAsked = false;

  // Once the first save is in IndexedDB: the browser is asked not to clear it when space runs short.
  function askToKeepTheSave() {
    if (persistAsked) return;
    persistAsked = true;
    if (!navigator.storage || !navigator.storage.persist) {
      console.log("Contrail: this browser cannot be asked to keep the save (no navigator.storage.persist)");
      return;
    }
    navigator.storage.persisted()
      .then((already) => already || navigator.storage.persist())
      .then((kept) => console.log(kept ? "Contrail: persistent storage granted: the browser keeps the save"
                                       : "Contrail: persistent storage not granted: the browser may clear the save when space runs short"))
      .catch((e) => console.log("Contrail: persistent storage could not be asked for: " + e));
  }

  // The screen wake lock, held while the game asks for it and the page shows (a browser drops it
  // when the page hides; it is taken again when the page shows).
  let wantAwake = false, lock = null, asking = false, noWakeLockSaid = false;
  function takeWakeLock() {
    if (!wantAwake || lock || asking || document.hidden) return;
    if (!("wakeLock" in navigator)) {
      if (!noWakeLockSaid) console.log("Contrail: this browser has no screen wake lock");
      noWakeLockSaid = true;
      return;
    }
    asking = true;
    navigator.wakeLock.request("screen").then((taken) => {
      asking = false;
      lock = taken;
      console.log("Contrail: screen wake lock held");
      taken.addEventListener("release", () => {
        lock = null;
        console.log("Contrail: screen wake lock released");
      });
      if (!wantAwake) taken.release();
    }, (e) => {
      asking = false;
      console.log(`Contrail: the browser refused the screen wake lock (${e.name}: ${e.message})`);
    });
  }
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
        else {
          askToKeepTheSave();
          window.dispatchEvent(new Event("contrail-saved"));
        }
      });
    },
    contrailKeepAwake: (awake) => {
      wantAwake = awake;
      if (awake) takeWakeLock();
      else if (lock) lock.release();
    },
    // A short vibration where the browser can (Android's Chrome and Firefox); elsewhere nothing.
    contrailVibrations: 0,
    contrailVibrate: (ms) => {
      Module.contrailVibrations++;
      if (navigator.vibrate) try { navigator.vibrate(ms); } catch (e) { /* not allowed here */ }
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
    if (!document.hidden) takeWakeLock();
  });

  // A game pad shows itself to a page only once one of its buttons is pressed, and a browser may
  // report one connected before the game has had any input from it: until a button of it is seen
  // pressed, the page asks for one. The game reads the same state (SDL polls navigator.getGamepads).
  const padNotice = document.getElementById("pad");
  const padsWaiting = new Set();   // indices of connected pads no button of which was seen pressed
  let padTimer = 0;
  function anyButtonPressed(pad) {
    return pad.buttons.some((b) => b.pressed || b.value > 0.5);
  }
  function watchPads() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const index of [...padsWaiting]) {
      const pad = pads[index];
      if (!pad || !pad.connected) padsWaiting.delete(index);
      else if (anyButtonPressed(pad)) {
        padsWaiting.delete(index);
        console.log(`Contrail: controller '${pad.id}' seen`);
      }
    }
    padNotice.hidden = padsWaiting.size === 0;
    if (padsWaiting.size === 0 && padTimer) { clearInterval(padTimer); padTimer = 0; }
  }
  function padConnected(pad) {
    if (!pad || padsWaiting.has(pad.index)) return;
    if (anyButtonPressed(pad)) return;   // the press that showed it is the one asked for
    padsWaiting.add(pad.index);
    padNotice.hidden = false;
    if (!padTimer) padTimer = setInterval(watchPads, 100);   // polled only while the notice shows
  }
  window.addEventListener("gamepadconnected", (e) => {
    console.log(`Contrail: controller '${e.gamepad.id}' connected`);
    padConnected(e.gamepad);
  });
  window.addEventListener("gamepaddisconnected", (e) => {
    padsWaiting.delete(e.gamepad.index);
    watchPads();
  });
  if (navigator.getGamepads) for (const pad of navigator.getGamepads()) if (pad) padConnected(pad);

  // The offline copy: after one visit the game starts and plays with the network off.
  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("service-worker.js").then((registration) => {
        registration.addEventListener("updatefound", () => {
          const next = registration.installing;
          const first = !navigator.serviceWorker.controller;
          next.addEventListener("statechange", () => {
            if (next.state === "installed")
              console.log(first ? "Contrail: ready to play offline"
                                : "Contrail: a new version is ready; it starts the next time the game is opened");
            if (next.state === "redundant") console.warn("Contrail: the offline copy could not be made");
          });
        });
      }, (e) => console.log("Contrail: no offline copy here: " + e.message));
    });
  }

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
  // A game standing still (its pause panel) draws rarely; an input wakes it before the game sees it.
  const wake = () => { if (Module._contrail_input) Module._contrail_input(); };
  for (const type of ["touchstart", "pointerdown", "keydown", "wheel"]) window.addEventListener(type, wake, { capture: true, passive: true });

  const script = document.createElement("script");
  script.src = "contrail.js";
  script.onerror = () => { status.textContent = "Contrail could not be loaded."; };
  document.body.appendChild(script);
})();
