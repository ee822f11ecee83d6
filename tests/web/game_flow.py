"""The browser test's walk through the whole game on the phone: the main menu, mission 1 in the
missile jet, the stick and fire button together, tilt steering from the phone's orientation, the
focus-loss pause, the shop, and a reload that keeps the balance.

The buttons are tapped where the game draws them on a 2400 x 1080 screen: the centres of their
rectangles as `dump` gives them (pixels from the bottom-left corner), turned into CSS pixels."""
import os
import time

from pictures import read_png

SCREEN_HEIGHT = 1080

# Rectangles (x, y, width, height) in screen pixels, from `dump` at 2400 x 1080.
BUTTONS = {
    "Settings": (72, 429, 450, 93),
    "OnGyroOn": (1173, 690, 255, 96),
    "SettingsBack": (1005, 96, 390, 96),
    "MissionGroup1": (1059, 600, 405, 180),
    "Missions1Select": (697.5, 255, 480, 114),
    "TrainingLater": (1230, 340.5, 360, 105),   # the flight school's offer, on a fresh save
    "Level1": (492, 699, 156, 156),
    "StartMission": (1887.6, 39, 452.4, 126.7),
    "btnCloseBriefing": (1032.3, 407.5, 335.4, 83.9),
    "btn_pause": (1719.1, 966, 184.5, 80.5),
    "SettingOn": (948.4, 389.1, 503.1, 83.9),    # the pause panel's
    "GyroOn": (1032.3, 791.6, 218, 83.9),
    "SetingBack": (1032.3, 104.0, 335.4, 90.6),
    "CalibrateTilt": (780.7, 355.5, 385.7, 83.9),
    "btn_resume": (948.4, 690.9, 503.1, 83.9),
    "btn_MainMenu": (948.4, 288.4, 503.1, 83.9),
    "ShopCoins": (1704, 390, 301.5, 105),
    "CoinPanelVideo": (810, 264, 780, 105),
}


# The ad simulator's Close button, in CSS pixels.
AD_CLOSE = (749, 17)


def tap_point(phone, point, settle=0.3):
    phone.touch("touchStart", [(0, point)])
    phone.page.pump(0.08)
    phone.touch("touchEnd", [])
    phone.page.pump(settle)


def centre(name, scale):
    x, y, w, h = BUTTONS[name]
    return (x + w / 2) / scale, (SCREEN_HEIGHT - (y + h / 2)) / scale


def tap(phone, name, scale, settle=0.3):
    point = centre(name, scale)
    phone.touch("touchStart", [(0, point)])
    phone.page.pump(0.08)
    phone.touch("touchEnd", [])
    phone.page.pump(settle)


def real_frame(png):
    return read_png(png).distinct_colours()


def keep(screenshots, name, phone):
    if screenshots:
        with open(os.path.join(screenshots, name), "wb") as f:
            f.write(phone.screenshot(1.0))


def close_advert(phone, results, since, seconds):
    """An interstitial advert shown since console line `since` (or within `seconds`) is closed as a
    player would, with taps on its Close button."""
    shown = phone.page.wait_for_console("OnInterstitialShown", seconds, since)
    if shown is None:
        return
    closed = None
    for _ in range(4):
        phone.page.pump(0.3)
        tap_point(phone, AD_CLOSE, settle=0.2)
        closed = phone.page.wait_for_console("OnInterstitialClosed", 0.5, shown)
        if closed is not None:
            break
    results.check("an advert closes with a tap on its Close button", closed is not None)
    phone.page.pump(0.3)


def test_main_menu(phone, results, screenshots):
    """Run after the boot test, on the main menu it reached (which shows an advert on a first launch)."""
    close_advert(phone, results, phone.page.wait_for_console("Scene 'MainMenu' loaded", 1, phone.mark) or 0, 3)
    phone.page.pump(1.0)   # the menu's fade-in
    png = phone.screenshot()
    colours = real_frame(png)
    results.check("the main menu's frame is a real picture", colours > 50, f"{colours} colours")
    keep(screenshots, "browser-main-menu.png", phone)


def test_taps_to_mission_1(phone, results, screenshots, scale):
    mark = len(phone.page.console)
    tap(phone, "MissionGroup1", scale)
    tap(phone, "Missions1Select", scale)
    # A fresh save asks about the flight school before the first mission: LATER goes on.
    tap(phone, "TrainingLater", scale)
    later = phone.page.wait_for_console("MainMenuUI_TrainingLater", 5, mark)
    levels = phone.page.wait_for_console("Scene 'LevelSelection' loaded", 10, mark)
    results.check("the flight school's offer answered LATER, tapping a mission group and its Select opens the level selection",
                  later is not None and levels is not None,
                  "\n".join(phone.page.console[mark:][-10:]))
    if levels is None:
        return False
    phone.page.pump(0.5)
    tap(phone, "Level1", scale)
    tap(phone, "StartMission", scale)
    loading = phone.page.wait_for_console("Scene 'LoadingScene' loaded", 10, mark)
    mission = phone.page.wait_for_console("Scene 'GamePlay' loaded", 40, mark)
    jet = phone.page.wait_for_console("LevelManager: level 1, missile jet", 10, mark)
    results.check("level 1 and Play go through the loading screen to mission 1 in the missile jet",
                  loading is not None and mission is not None and jet is not None,
                  "\n".join(phone.page.console[mark:][-10:]))
    if mission is None:
        return False
    phone.mission_mark = mission
    close_advert(phone, results, mission, 2)
    tap(phone, "btnCloseBriefing", scale, settle=1.0)
    png = phone.screenshot()
    colours = real_frame(png)
    results.check("the mission's frame is a real picture", colours > 50, f"{colours} colours")
    keep(screenshots, "browser-mission.png", phone)
    return True


def test_stick_and_fire(phone, results, stick, fire, radius):
    before = phone.saved_int("Missiles")
    if before is None:
        before = 20   # not saved yet: a new player's stock (the HUD's "Ammo :2/18", two of it on the rails)
    level = read_png(phone.screenshot()).dark_angle()
    phone.touch("touchStart", [(0, stick), (1, fire)])
    for step in range(1, 6):
        phone.touch("touchMove", [(0, (stick[0] + radius * step / 5, stick[1])), (1, fire)])
        phone.page.pump(0.05)
    angles = []
    for _ in range(6):
        phone.page.pump(0.25)
        angle = read_png(phone.screenshot()).dark_angle()
        if angle is not None:
            angles.append(angle)
    phone.touch("touchEnd", [])
    phone.page.pump(1.0)
    after = phone.saved_int("Missiles")
    results.check("in the mission, fire held with the stick launches missiles",
                  before is not None and after is not None and after < before,
                  f"missiles in the save {before} before, {after} after")
    turned = max(angles, key=lambda a: abs(a - level)) if angles and level is not None else None
    results.check("and the stick rolls the jet at the same time",
                  turned is not None and abs(turned - level) > 20,
                  f"the jet's wings at {level} degrees level, then at {angles} with the stick right")
    return after


def test_tilt_steering(phone, results, scale):
    """Switches tilt steering on in the mission's settings, then tips the phone to the right."""
    mark = len(phone.page.console)
    tap(phone, "btn_pause", scale, settle=0.5)
    tap(phone, "SettingOn", scale)
    tap(phone, "GyroOn", scale, settle=0.6)
    on = phone.saved_int("GyroEnabled")
    tap(phone, "SetingBack", scale)
    # Leaving the settings may show an advert, which takes the screen's touches until it is closed:
    # the pause panel's Resume is tapped after it.
    close_advert(phone, results, mark, 3)
    resumed = resume(phone, results, scale)
    results.check("tilt steering switched on in the mission's settings is saved", on == 1, f"GyroEnabled {on}")
    results.check("the pause panel's Resume goes back to the mission", resumed)
    # Tipped right, then left: the jet must roll one way and then back the other, which a jet that
    # only drifts or levels out by itself does not do. Tilt sets the roll rate, so the tip is a
    # gentle one and the picture is read often: the wings turn well under a quarter turn between two
    # readings, and the turn is followed through the pictures' half-turn ambiguity.
    def tipped(degrees, seconds):
        """The jet's angles (None where a picture misses it) with the phone, held in landscape with
        its top to the left, tipped `degrees` to the right: its right edge down, which lifts the top
        edge of the device (the browser's beta)."""
        # A phone's sensor reports many times a second, each reading a little different; the
        # browser passes on only readings that change by a tenth of a degree or more.
        angles = []
        for i in range(int(seconds / 0.05)):
            phone.page.send("DeviceOrientation.setDeviceOrientationOverride", alpha=10,
                            beta=degrees + 0.2 * (i % 2), gamma=0)
            phone.page.pump(0.05)
            if i % 5 == 4:
                angles.append(read_png(phone.screenshot()).dark_angle())
        return angles
    tipped(0, 2.5)   # the jet's roll from the stick dies away first
    start = read_png(phone.screenshot()).dark_angle()
    right = tipped(4, 3.0)
    left = tipped(-4, 3.0)
    tipped(0, 0.1)
    rolled = roll_followed(start, right + left)
    ok = rolled is not None
    if ok:
        # The roll under each tip, from the steps between readings; a step too large to be the jet's
        # own turn is something else crossing the picture and is left out. The first third of each
        # tip goes to the roll rate following the tilt round.
        steps = [b - a for a, b in zip([0.0] + rolled, rolled)]
        by_right = sum(d for d in steps[len(right) // 3:len(right)] if abs(d) <= 60)
        by_left = sum(d for d in steps[len(right) + len(left) // 3:] if abs(d) <= 60)
        ok = by_right > 15 and by_left < -15
    results.check("with tilt steering on, tipping the phone right and then left rolls the jet one way and back",
                  ok, f"the jet's wings at {start}, then {right} tipped right, {left} tipped left (degrees); "
                  f"rolled {rolled}")


def test_tilt_calibration(phone, results, scale):
    """Held tipped toward the player, CALIBRATE TILT in the mission's settings takes that hold as level
    flight (a neutral off the flat one), and calibrating held flat takes it back."""
    def calibrate(gamma):
        since = len(phone.page.console)
        phone.page.send("DeviceOrientation.setDeviceOrientationOverride", alpha=10, beta=0, gamma=gamma)
        phone.page.pump(0.3)
        tap(phone, "CalibrateTilt", scale, settle=0.3)
        at = phone.page.wait_for_console("Tilt: neutral set to (", 2.0, since)
        if at is None:
            return None
        numbers = phone.page.console[at].split("Tilt: neutral set to (", 1)[1].split(")", 1)[0]
        return [float(v) for v in numbers.split(",")]
    mark = len(phone.page.console)
    tap(phone, "btn_pause", scale, settle=0.5)
    tap(phone, "SettingOn", scale)
    tipped = calibrate(30)
    flat = calibrate(0)
    tap(phone, "SetingBack", scale)
    close_advert(phone, results, mark, 3)
    resume(phone, results, scale)
    # Held flat, gravity reads straight down the screen's back, (0, 0, -1); tipped by 30 degrees its
    # down-the-back part is cos 30.
    ok = (tipped is not None and flat is not None and abs(tipped[2] + 0.87) < 0.05 and abs(flat[2] + 1.0) < 0.05)
    results.check("CALIBRATE TILT takes the phone's hold as level flight, tipped and flat", ok,
                  f"neutral tipped by 30 degrees {tipped}, held flat {flat}")


def resume(phone, results, scale, tries=3):
    """Taps the pause panel's Resume until the game logs it: an advert that came up late takes the
    screen's touches, so it is closed and Resume tapped again."""
    for _ in range(tries):
        since = len(phone.page.console)
        tap(phone, "btn_resume", scale, settle=0.5)
        if phone.page.wait_for_console("GameManager_btn_resume_", 1.0, since) is not None:
            return True
        close_advert(phone, results, since, 2)
    return False


def roll_followed(start, angles):
    """How far the jet has rolled from `start` at each reading, in degrees, each reading taken as the
    nearest of the two angles a picture cannot tell apart (half a turn apart). A missed reading
    repeats the last; None when the start or most readings are missing."""
    if start is None or sum(a is not None for a in angles) < len(angles) // 2:
        return None
    total, last, rolled = 0.0, start, []
    for a in angles:
        if a is not None:
            total += (a - last + 90) % 180 - 90
            last = a
        rolled.append(total)
    return rolled


def frame_work(phone, seconds):
    """The browser's own readout of a frame's work in the mission (ms), waited for."""
    i = phone.page.wait_for_console("(GamePlay)", seconds, getattr(phone, "mission_mark", 0))
    if i is None:
        return None
    line = phone.page.console[i]
    return float(line.split("frame work ", 1)[1].split(" ms", 1)[0])


def test_coins_kept(phone, results, scale):
    """Back to the main menu, a video in the coin shop for 1000 coins, and a reload that keeps them."""
    mark = len(phone.page.console)
    tap(phone, "btn_MainMenu", scale)
    if phone.page.wait_for_console("Scene 'MainMenu' loaded", 3, mark) is None:
        tap(phone, "btn_pause", scale, settle=0.5)   # the pause panel was not open
        tap(phone, "btn_MainMenu", scale)
    menu = phone.page.wait_for_console("Scene 'MainMenu' loaded", 5, mark)
    results.check("the pause panel's Menu goes back to the main menu", menu is not None)
    if menu is None:
        return
    close_advert(phone, results, menu, 1.5)
    before = phone.saved_int("Score") or 0
    mark = len(phone.page.console)
    tap(phone, "ShopCoins", scale)
    close_advert(phone, results, mark, 1)
    tap(phone, "CoinPanelVideo", scale)
    shown = phone.page.wait_for_console("OnRewardedVideoShown", 3, mark)
    rewarded = None
    if shown is not None:
        phone.page.pump(5.5)   # the video plays to its end before it pays
        for _ in range(4):
            tap_point(phone, AD_CLOSE, settle=0.3)
            rewarded = phone.page.wait_for_console("RewardedCoins", 0.7, shown)
            if rewarded is not None:
                break
    phone.page.pump(0.5)
    earned = phone.saved_int("Score")
    results.check("a video watched to its end in the coin shop pays 1000 coins",
                  rewarded is not None and earned == before + 1000, f"coins {before} before, {earned} after")
    phone.page.pump(1.0)   # the write to IndexedDB runs in the background
    phone.reload()
    again = phone.wait_for("Scene 'Boot' loaded", 30)
    kept = phone.saved_int("Score") if again else None
    results.check("a reload of the page finds the coins kept", earned is not None and kept == earned,
                  f"{earned} before the reload, {kept} after")


def frame_interval(phone, frames=120):
    """Wall time between two of the page's animation frames in the mission (ms): the whole frame,
    the game's work and the drawing together."""
    return phone.page.evaluate("""new Promise((done) => {
        let n = 0, start = 0;
        function next(now) {
            if (n === 0) start = now;
            if (n++ === %d) done((now - start) / %d); else requestAnimationFrame(next);
        }
        requestAnimationFrame(next);
    })""" % (frames, frames))
