"""The browser test's replay: mission 1 flown into the ground, WATCH REPLAY on the result panel plays
it back in the replay theatre (at 4x) and returns to the main menu, and the replay file is still in
the page's storage after a reload."""
import json
import re

from game_flow import BUTTONS as FLOW_BUTTONS, close_advert, real_frame, tap_point

SCREEN_HEIGHT = 1080

# Rectangles (x, y, width, height) in screen pixels, from `dump` at 2400 x 1080.
BUTTONS = {
    "btnCloseBriefing": FLOW_BUTTONS["btnCloseBriefing"],
    "btn_WatchReplay": (982.0, 362.2, 436.0, 77.1),
    "Replay4x": (1344.2, 167.7, 114.0, 73.8),
}


def centre(name, scale):
    x, y, w, h = BUTTONS[name]
    return (x + w / 2) / scale, (SCREEN_HEIGHT - (y + h / 2)) / scale


def replays_in_storage(phone):
    """The replay files in the page's file system (filled from IndexedDB at start): name -> bytes."""
    return json.loads(phone.page.evaluate("""(() => {
        const FS = Module.FS, out = {};
        let names = [];
        try { names = FS.readdir('/save/replays'); } catch (e) { return JSON.stringify(out); }
        for (const name of names)
            if (name.endsWith('.replay')) out[name] = FS.stat('/save/replays/' + name).size;
        return JSON.stringify(out);
    })()"""))


def test_watch_replay(phone, base, results, scale):
    phone.open(base + "/?scene=GamePlay&seed=1")
    mission = phone.wait_for("Scene 'GamePlay' loaded", 40)
    results.check("the page opens on mission 1", mission is not None, "\n".join(phone.lines()[-10:]))
    if mission is None:
        return
    phone.wait_for("Browser: first frame drawn", 30)
    close_advert(phone, results, phone.mark, 2)
    tap_point(phone, centre("btnCloseBriefing", scale), settle=0.5)
    # W held for half a second: the jet noses over into a dive that ends in the ground (as the stick
    # fully forward for as long does on the desktop, in about 14 s of play).
    w_key = {"key": "w", "code": "KeyW", "windowsVirtualKeyCode": 87, "nativeVirtualKeyCode": 87}
    phone.page.send("Input.dispatchKeyEvent", type="keyDown", **w_key)
    phone.page.pump(0.5)
    phone.page.send("Input.dispatchKeyEvent", type="keyUp", **w_key)
    over = phone.page.wait_for_console("GameManager_GameOver_1", 60, phone.mark)
    wrote = phone.wait_for("Replays: wrote ", 5)
    results.check("mission 1 flown into the ground ends and writes its replay", over is not None and wrote is not None,
                  "\n".join(phone.lines()[-10:]))
    if wrote is None:
        return
    name = re.search(r"Replays: wrote (\S+\.replay) \((\d+) bytes\)", wrote)
    phone.page.pump(1.5)   # the result panel's entrance
    close_advert(phone, results, over, 1)
    mark = len(phone.page.console)
    for _ in range(3):
        tap_point(phone, centre("btn_WatchReplay", scale), settle=0.5)
        if phone.page.wait_for_console("Replays: watching", 1.5, mark) is not None:
            break
    watching = phone.page.wait_for_console("Replays: watching " + (name.group(1) if name else ""), 2, mark)
    theatre = phone.page.wait_for_console("Scene 'ReplayTheatre' loaded", 5, mark)
    results.check("WATCH REPLAY on the result panel plays the mission's replay in the replay theatre",
                  watching is not None and theatre is not None, "\n".join(phone.page.console[mark:][-10:]))
    if theatre is None:
        return
    phone.page.pump(0.5)
    tap_point(phone, centre("Replay4x", scale), settle=1.0)
    colours = real_frame(phone.screenshot())
    results.check("the replay's frame is a real picture", colours > 50, f"{colours} colours")
    back = phone.page.wait_for_console("Replays: back from the replay", 60, theatre)
    menu = phone.page.wait_for_console("Scene 'MainMenu' loaded", 10, theatre)
    cannot = [l for l in phone.page.console[mark:] if "Replays: cannot" in l]
    results.check("the replay plays to its end and the main menu comes back", back is not None and menu is not None and not cannot,
                  "\n".join(cannot or phone.page.console[mark:][-10:]))

    before = replays_in_storage(phone)
    phone.page.pump(1.0)   # the write to IndexedDB runs in the background
    phone.reload()
    started = phone.wait_for("Browser: first frame drawn", 30)
    after = replays_in_storage(phone) if started else {}
    kept = name is not None and name.group(1) in after and after[name.group(1)] == int(name.group(2))
    results.check("a reload finds the replay file in the page's storage", kept and after == before,
                  f"wrote {name.group(0) if name else '?'}; before the reload {before}, after {after}")
