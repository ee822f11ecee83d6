/*
 * A coroutine steps `value` while Update polls it, loading the next scene once it equals 1.
 */
#include "menus/LoadingScene.h"

#include "monetization/AnalyticsManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

#include <fmt/format.h>

namespace {
constexpr int kDoublingSteps = 9;
}

void LoadingScene::Start() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("LoadingScene_Start");
    Engine::Time::SetTimeScale(1.0f);
    StartCoroutine(Loadding(), "Loadding");
}

void LoadingScene::Update() {
    Engine::Debug::Log(fmt::format("{}", value));
    if (value == 1.0f) {
        Engine::Debug::Log("Agya");
        Engine::SceneManager::LoadScene(kNextScene);
    }
}

Engine::Coroutine LoadingScene::Loadding() {
    co_await Engine::WaitForSeconds(timetoWait);
    // From 0.1 the doubling passes from 0.8 to 1.6 and ends at 51.2, never meeting 1, so Update
    // cannot fire early. With the defaults the whole screen takes ten one-second waits.
    for (int i = 0; i < kDoublingSteps; ++i) {
        if (Engine::Image* bar = LoadingBar.get()) bar->SetFillAmount(value);
        value *= 2.0f;
        co_await Engine::WaitForSeconds(timetoWait);
    }
    if (Engine::Image* bar = LoadingBar.get()) bar->SetFillAmount(value);
    value = 1.0f;
}
