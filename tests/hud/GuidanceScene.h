#pragma once
// The mission's guidance HUD on a 1920 x 1080 screen: a main camera at the origin looking north
// (+z), and a canvas of one unit per pixel, so canvas positions are the screen pixels a player sees.

#include "hud/HudScene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"

namespace HudTesting {

struct GuidanceScene : HudScene {
    static constexpr int kScreenWidth = 1920;
    static constexpr int kScreenHeight = 1080;

    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;

    void SetUp() override {
        HudScene::SetUp();
        Engine::DisplayModule::Of(w.world()).SetSize(kScreenWidth, kScreenHeight);
        Engine::World::BuildScope scope(w.world());
        camera = MainCamera();
        camera->farClipPlane = 5000.0f;
        canvas = w.Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
    }

    static std::shared_ptr<Engine::Sprite> SpriteOf(const std::string& name) {
        return Engine::Sprite::Create(Art(name, 64, 64), name);
    }
};

} // namespace HudTesting
