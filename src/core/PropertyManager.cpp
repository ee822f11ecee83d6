#include "core/PropertyManager.h"

#include "core/Preferences.h"
#include "platform/Debug.h"
#include "services/property/PrefsPropertyService.h"

#include <exception>

using Services::Property::DateTime;
using Key = Services::Property::IPropertyService::Key;

void PropertyManager::Start() {
    _propertyService = std::make_shared<Services::Property::PrefsPropertyService>();
    try {
        _propertyService->Set(Key::NextShowingAdsDateTime, DateTime::Now().AddMinutes(1));
    } catch (const std::exception& e) {   // a clock outside the calendar: stamp nothing, carry on
        Engine::Debug::LogError(fmt::format("PropertyManager: could not stamp NextShowingAdsDateTime: {}", e.what()));
    }

    Preferences* preferences = Preferences::Instance();
    if (!preferences) {
        Engine::Debug::LogError("PropertyManager: there is no Preferences; start-up stops here");
        return;
    }
    preferences->Load(_propertyService);
    InitAdsController(*_propertyService, *preferences);
}

void PropertyManager::InitAdsController(IPropertyService&, Preferences&) {
    // The ads policy is not part of this build yet: the game runs without adverts until it is.
    Engine::Debug::Log("PropertyManager: ads are not wired in this build; starting without AdsController");
}
