#pragma once
// A small mission-like world for the HUD tests: the flight fixture's started store, a display of odd
// size (so every "half the screen" is a truncating division) and a camera pass that renders, so the
// GUI pass has a current camera as it does on a desktop.

#include "flight/FlightScene.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayModule.h"
#include "platform/gui/GuiModule.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace HudTesting {

using Engine::GuiDrawCommand;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Rect;
using FlightTesting::kStep;

inline constexpr int kWidth = 1281;
inline constexpr int kHeight = 721;

struct HudScene : FlightTesting::FlightScene {
    void SetUp() override {
        FlightScene::SetUp();
        Engine::DisplayModule::Of(w.world()).SetSize(kWidth, kHeight);
        Engine::RenderModule::Of(w.world()).SetRendersCameras(true);
    }

    Engine::Camera* MakeCamera(const std::string& name, Vector3 position = {}, Quaternion rotation = {},
                               Engine::Transform* parent = nullptr) {
        Engine::GameObject* g = w.Create(name, parent);
        g->transform().SetLocalPosition(position);   // in the parent's frame, when given
        g->transform().SetLocalRotation(rotation);
        return g->AddComponent<Engine::Camera>();
    }
    // The chase camera as the mission's rig carries it: tagged as the main camera.
    Engine::Camera* MainCamera(Vector3 position = {}, Quaternion rotation = {}) {
        Engine::Camera* camera = MakeCamera("chase camera", position, rotation);
        camera->gameObject().SetTag("MainCamera");
        return camera;
    }
    Engine::GameObject* Tagged(const std::string& tag, Vector3 position) {
        Engine::GameObject* g = w.Create(tag + " object");
        g->SetTag(tag);
        g->transform().SetPosition(position);
        return g;
    }

    // A texture of odd size, so half its width or height truncates.
    static std::shared_ptr<Engine::Texture2D> Art(const std::string& name, int width = 33, int height = 21) {
        return Engine::Texture2D::Create(name, width, height);
    }

    void Frame() { w.Frame(kStep); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    const std::vector<GuiDrawCommand>& Drawn() { return Engine::GuiModule::Of(w.world()).commands(); }
    std::vector<GuiDrawCommand> DrawnWith(const std::shared_ptr<Engine::Texture2D>& texture) {
        std::vector<GuiDrawCommand> found;
        for (const GuiDrawCommand& c : Drawn())
            if (c.texture == texture.get()) found.push_back(c);
        return found;
    }
};

inline ::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    const bool near = std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
                      std::abs(actual.width - expected.width) <= tolerance &&
                      std::abs(actual.height - expected.height) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << "), expected (" << expected.x << ", " << expected.y
                                         << ", " << expected.width << ", " << expected.height << ")";
}

} // namespace HudTesting
