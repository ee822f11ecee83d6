/*
 * Start runs a fixed sequence: settings, store, time stamp, profile, ads controller. The last two
 * steps need the store made before them, and a missing singleton ends the sequence with a logged
 * error while the store stays available.
 */
#include "core/PropertyManager.h"

#include "core/Preferences.h"
#include "monetization/AdsController.h"
#include "platform/runtime/Debug.h"
#include "services/property/PrefsPropertyService.h"
#include "shop/PlayerSettings.h"

#include <exception>

using Services::Property::DateTime;
using Key = Services::Property::IPropertyService::Key;

void PropertyManager::Start() {
    PlayerSettings::ApplyStored();   // the volumes and the window as the player left them
    _propertyService = std::make_shared<Services::Property::PrefsPropertyService>();
    try {
        _propertyService->Set(Key::NextShowingAdsDateTime, DateTime::Now().AddMinutes(1));
    } catch (const std::exception& e) {   // a clock outside the calendar: stamp nothing, carry on
        Engine::Debug::LogError(fmt::format("PropertyManager: could not stamp NextShowingAdsDateTime: {}", e.what()));
    }

    Preferences* preferences = Preferences::Instance();
    // Singletons register in Awake, so null here means that none has woken or that it was
    // destroyed, not that its Start is still to come.
    if (!preferences) {
        Engine::Debug::LogError("PropertyManager: there is no Preferences; start-up stops here");
        return;
    }
    preferences->Load(_propertyService);
    InitAdsController(*_propertyService, *preferences);
}

// The unnamed store reference is not used; Init gets the shared pointer member instead.
void PropertyManager::InitAdsController(IPropertyService&, Preferences& preferences) {
    AdsController* adsController = AdsController::Instance();
    if (!adsController) {
        Engine::Debug::LogError("PropertyManager: there is no AdsController; start-up stops here");
        return;
    }
    adsController->Init(_propertyService, preferences);
}
