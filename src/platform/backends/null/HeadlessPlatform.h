#pragma once
// The engine modules of a run without a window or a sound card: the display model and GUI
// recorder, scripted input and the recording audio backend. Tests and the headless runner use the
// same set, so a headless run is the game the tests check.

namespace Engine {

class NullAudio;
class ScriptedInput;
class World;

struct HeadlessPlatform {
    ScriptedInput* input = nullptr;
    NullAudio* audio = nullptr;

    static HeadlessPlatform Install(World& world, int screenWidth = 1280, int screenHeight = 720);
};

} // namespace Engine
