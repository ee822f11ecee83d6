#pragma once
// The property store kept in the engine's preference store (PlayerPrefs, bound to the world's store).
// Holds no state of its own. Every Set saves the engine store at once, so a value survives a killed
// process from the moment Set returns; DeleteKey leaves saving to the next Set.
//
// Stored forms: int and float as themselves, bool as the integer 1 or 0 (only exactly 1 reads true),
// a date-time as the decimal text of its 64-bit binary form.

#include "services/property/IPropertyService.h"

namespace Services::Property {

class PrefsPropertyService final : public IPropertyService {
public:
    bool HasKey(Key key) const override;
    void DeleteKey(Key key) override;
    std::optional<DateTime> GetDateTime(Key key, std::optional<DateTime> defaultValue) const override;
    bool GetBool(Key key, bool defaultValue) const override;
    void Set(Key key, const DateTime& value) override;
    void Set(Key key, bool value) override;
    int32_t GetInt(Key key, int32_t defaultValue) const override;
    void Set(Key key, int32_t value) override;
    float GetFloat(Key key, float defaultValue) const override;
    void Set(Key key, float value) override;

    using IPropertyService::Set;   // keeps the deleted double and string overloads in sight
};

} // namespace Services::Property
