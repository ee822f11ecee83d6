#pragma once
// A test world for the menu screens: the simulated ad-mediation SDK, the real game scenes registered
// (with an empty stand-in for the mission scene when the game has none), and a fresh run's statics.

#include "app/GameScenes.h"
#include "core/DontDestroyOnLoad.h"
#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuUI.h"
#include "platform/sdk/AdSimRig.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MenuTesting {

struct MenuRig {
    Engine::Testing::AdSimRig rig;
    std::vector<std::string> opened;   // addresses given to the platform's browser

    MenuRig() {
        DontDestroyOnLoad::created = false;
        LevelSelection::ForgetLastPick();
        MainMenuUI::numbers = 1;
        RegisterGameScenes(rig.w.world());
        if (!rig.w->HasScene("GamePlay")) rig.w->RegisterScene("GamePlay", [](Engine::World&) {});
        rig.w->application().SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        rig.SetOnline(true);
    }

    Engine::World& world() { return rig.w.world(); }
    Engine::LogCapture& log() { return rig.w.log(); }
    void Frame() { rig.Frame(); }
    void Step(double seconds) { rig.Step(seconds); }

    // Loads the scene at once and runs its first frame (its components start).
    void Enter(const char* scene) {
        ASSERT_TRUE(world().LoadSceneNow(scene));
        Frame();
    }
    bool Logged(const std::string& event) const {
        return const_cast<MenuRig*>(this)->log().Contains("AnalyticsManager LogEvent " + event);
    }
    Preferences& profile() { return *Preferences::Instance(); }
    Services::Property::IPropertyService& store() { return *PropertyManager::Instance()->PropertyService(); }

    // The active button of that object name, pressed as a tap would.
    void Press(const std::string& name) {
        Engine::GameObject* g = Engine::Object::Find(name);
        ASSERT_NE(g, nullptr) << name << " is not on screen";
        auto* button = g->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsInteractable()) << name;
        button->Press();
    }
};

inline bool Active(const Engine::Ref<Engine::GameObject>& g) { return g && g->activeInHierarchy(); }

} // namespace MenuTesting
