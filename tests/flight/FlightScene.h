#pragma once
// A small mission-like world for the flight tests: the persistent store of the first scene, already
// started, and helpers that build aircraft the way the mission's builders do.

#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "flight/FlightSystem.h"
#include "flight/IWeaponController.h"
#include "platform/runtime/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace FlightTesting {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Key = Services::Property::IPropertyService::Key;

// One fixed step per frame, so a test can reason step by step.
inline constexpr double kStep = 0.02;

// Records the trigger pulls the pilots make; stands where the combat layer's WeaponController goes.
struct WeaponDouble : IWeaponController {
    int launches = 0;
    std::vector<int> indexed;
    void LaunchWeapon() override { ++launches; }
    void LaunchWeapon(int index) override { indexed.push_back(index); }
};

struct FlightScene : ::testing::Test {
    Engine::Testing::TestWorld w;

    void SetUp() override {
        {
            Engine::World::BuildScope scope(w.world());
            w.Create("PropertyManager")->AddComponent<PropertyManager>();
            w.Create("Preferences")->AddComponent<Preferences>();
        }
        w.Frame(kStep);   // the store is created at the managers' start
        ASSERT_NE(PropertyManager::Instance()->PropertyService(), nullptr);
    }

    Services::Property::IPropertyService& store() { return *PropertyManager::Instance()->PropertyService(); }

    // A jet as the mission builds one: a gravity-free body and its flight model, woken together after
    // `configure` has set the scene's values.
    FlightSystem* Aircraft(const std::string& name, Vector3 position = {}, Quaternion rotation = {},
                           const std::function<void(Engine::GameObject&, FlightSystem&)>& configure = {}) {
        Engine::World::BuildScope scope(w.world());
        Engine::GameObject* g = w.Create(name);
        g->transform().SetPositionAndRotation(position, rotation);
        g->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        auto* flight = g->AddComponent<FlightSystem>();
        if (configure) configure(*g, *flight);
        return flight;
    }

    static Engine::Rigidbody& Body(FlightSystem* flight) { return *flight->GetComponent<Engine::Rigidbody>(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) w.Frame(kStep);
    }
};

} // namespace FlightTesting
