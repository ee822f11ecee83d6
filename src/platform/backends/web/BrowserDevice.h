#pragma once
// What the game asks of the device, done by the browser (web/page.js holds the JavaScript side):
// a screen wake lock while the game wants the screen awake (the browser drops it when the page
// hides; the page takes it again when it shows), and a vibration for each pulse asked for where the
// browser can vibrate (Android's; elsewhere nothing happens). The page logs what the browser answered.

namespace Engine {

class ApplicationServices;

class BrowserDevice {
public:
    // Once a frame, after the game's frame.
    void Serve(ApplicationServices& application);

private:
    bool _awake = false;
};

} // namespace Engine
