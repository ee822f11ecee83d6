#pragma once
// Owns the one property store of the run. At its start (once, in the first scene) it creates the
// store, stamps NextShowingAdsDateTime with the local time plus one minute, loads the profile and
// hands store and profile to the ads policy. Later components take the store from here when they start.

#include "core/DontDestroyBehaviour.h"
#include "services/property/IPropertyService.h"

#include <memory>

class Preferences;

class PropertyManager : public DontDestroyBehaviour<PropertyManager> {
public:
    using IPropertyService = Services::Property::IPropertyService;

    // The store; null until this component has started.
    IPropertyService* PropertyService() const { return _propertyService.get(); }
    // The same store, for holders that may outlive this component.
    std::shared_ptr<IPropertyService> SharedPropertyService() const { return _propertyService; }

    void Start() override;

private:
    // Gives the store and the profile to the ads policy.
    void InitAdsController(IPropertyService& propertyService, Preferences& preferences);

    std::shared_ptr<IPropertyService> _propertyService;
};
