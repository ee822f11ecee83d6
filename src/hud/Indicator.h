#pragma once
// The chase-view flight HUD of the player's jet: the gun crosshair and a marker over every tagged
// object ahead of the jet and within sight range, drawn in the immediate-mode GUI pass. It sits on the
// jet next to PlayerManager, which hands the cockpit cameras listed here to the camera rig.
//
// Markers are projected through CurrentCamera. Outside the GUI pass no camera is rendering, so the
// camera is picked again at the start of each GUI pass, where Camera::current() is the last camera
// rendered this frame (the view on screen); without rendering (headless) it stays the main camera,
// and with no camera at all no markers are drawn.

#include "flight/IndicatorBase.h"
#include "hud/NavMode.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Ref.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Transform.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

class FlightSystem;

class Indicator : public IndicatorBase {
public:
    std::vector<std::string> TargetTag;   // tags of the objects to mark
    // The marker for each entry of TargetTag (same index); a tag without one is not marked.
    std::vector<std::shared_ptr<Engine::Texture2D>> NavTexture;
    std::shared_ptr<Engine::Texture2D> Crosshair;      // chase view; optional
    std::shared_ptr<Engine::Texture2D> Crosshair_in;   // cockpit view; optional
    Engine::Vector2 CrosshairOffset;                   // pixels from the screen centre, y down
    Engine::Vector2 CrosshairOffset_in;
    float DistanceSee = 800.0f;   // marking range, world units
    float Alpha = 0.7f;           // opacity of everything drawn
    // CockpitCamera (inherited): the jet's cockpit cameras; filled from the jet's own cameras when
    // the scene lists none.
    int PrimaryCameraIndex = 0;   // the cockpit camera whose being on means cockpit view
    bool Show = true;
    NavMode Mode = NavMode::Third;
    Engine::Ref<FlightSystem> flight;          // found when created, on the same object
    Engine::Ref<Engine::Camera> CurrentCamera;

    // Marks every tagged object ahead of the jet (within about 45.6 degrees of the nose) and nearer
    // than DistanceSee.
    void DrawNavEnemy();
    // Draws NavTexture[type] centred over `aimtarget` as CurrentCamera sees it, when it lies ahead
    // of that camera (within 60 degrees of its view axis).
    void DrawTargetLockon(const Engine::Transform& aimtarget, int type);

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

    // The per-frame camera choice; see the header comment for why the GUI pass runs it too.
    void RefreshCamera();
    // `texture` at its own size, centred on the screen and moved by `offset`.
    static void DrawCentred(const Engine::Texture2D& texture, Engine::Vector2 offset);

private:
    bool _reportedMissingMarker = false;
};
