"""The browser test's game pad: a standard-mapping pad as the browser's Gamepad API presents one
(navigator.getGamepads, the gamepadconnected event) reaches the game through SDL, and its left stick
rolls the Sandbox's jet; the page asks for a button of a pad connected but not yet heard from, and
stops asking once one is pressed. Headless Chromium has no pads of its own, so the page is given one."""
from devtools import Browser
from pictures import read_png

# A pad as Chrome reports one with the standard mapping: 17 buttons, two sticks.
FAKE_PAD = """
(() => {
  const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})) };
  window.contrailTestPad = pad;
  navigator.getGamepads = () => [pad, null, null, null];
  window.addEventListener('load', () => {
    const e = new Event('gamepadconnected');
    e.gamepad = pad;
    window.dispatchEvent(e);
  });
})();
"""


def stick(phone, x):
    phone.page.evaluate(f"(() => {{ const p = window.contrailTestPad; p.axes[0] = {x}; p.timestamp += 1; }})()")


def button(phone, index, pressed):
    value = 1 if pressed else 0
    phone.page.evaluate(f"(() => {{ const b = window.contrailTestPad.buttons[{index}]; b.pressed = {str(pressed).lower()}; "
                        f"b.value = {value}; window.contrailTestPad.timestamp += 1; }})()")


def pad_notice(phone):
    return phone.page.evaluate("(() => { const n = document.getElementById('pad'); "
                               "return n.hidden ? '' : n.textContent; })()")


def test_gamepad(phone_type, base, results):
    browser = Browser()
    try:
        phone = phone_type(browser)
        phone.page.send("Page.addScriptToEvaluateOnNewDocument", source=FAKE_PAD)
        phone.open(base + "/?scene=Sandbox&seed=1")
        started = phone.wait_for("Browser: first frame drawn", 30)
        connected = phone.wait_for("Input: controller", 10)
        results.check("a game pad in the browser reaches the game through SDL", started is not None and connected is not None,
                      "\n".join(l for l in phone.lines() if "ontroller" in l) or "nothing said")
        asked = pad_notice(phone)
        results.check("the page asks for a button of a pad connected but not yet heard from",
                      asked == "Press a button on your controller", repr(asked))
        phone.page.pump(1.0)
        level = read_png(phone.screenshot()).jet_angle()
        angles = []
        for _ in range(8):
            stick(phone, 1.0)
            phone.page.pump(0.2)
            angle = read_png(phone.screenshot()).jet_angle()
            if angle is not None:
                angles.append(angle)
        stick(phone, 0.0)
        still = pad_notice(phone)
        button(phone, 0, True)
        phone.page.pump(0.5)
        button(phone, 0, False)
        after = pad_notice(phone)
        results.check("and stops asking once one of its buttons is pressed", still != "" and after == "",
                      f"before the press {still!r}, after it {after!r}")
        turned = max(angles, key=lambda a: abs(a - level)) if angles and level is not None else None
        results.check("and its left stick rolls the jet", turned is not None and abs(turned - level) > 20,
                      f"level {level}, then {angles}")
    finally:
        browser.close()
