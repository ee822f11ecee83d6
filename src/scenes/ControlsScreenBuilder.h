#pragma once
// Builds the Controls screen's content (ControlsScreen) on a full-screen element of a 1280 x 720
// canvas: the arrangeable controls as handles to drag, in the places ControlPlaces gives, the table
// of keys and pad buttons, invert pitch, the resets and Back.

namespace Engine {
class GameObject;
class Transform;
class World;
} // namespace Engine

class ControlsScreen;

namespace ControlsScreenBuilder {

// The screen's root, "ControlsPanel", under `canvas`; `screen` gets its texts and handles.
Engine::GameObject* Build(Engine::World& world, Engine::Transform& canvas, ControlsScreen& screen);

} // namespace ControlsScreenBuilder
