/*
 * Loading copies the store into the fields, and each setter goes through Write, which updates the
 * field and then the store. Possessions take two extra steps: LoadPossession turns a negative
 * stored value into 0, and Plus limits the Add* sums before they reach a setter. A store has to be
 * bound through Load first, or changes stay in memory only.
 */
#include "core/Preferences.h"

#include "platform/runtime/Debug.h"

#include <algorithm>
#include <limits>

using Key = Services::Property::IPropertyService::Key;

void Preferences::Load(std::shared_ptr<IPropertyService> propertyService) {
    _propertyService = std::move(propertyService);
    Load();
}

void Preferences::Load() {
    if (!_propertyService) {
        Engine::Debug::LogWarning("Preferences.Load: no property store yet; keeping the cached profile");
        return;
    }
    const IPropertyService& store = *_propertyService;
    _level = store.GetInt(Key::Level, 1);
    _levelUnlock = store.GetInt(Key::LevelUnlock, 1);
    _score = LoadPossession(Key::Score, 0);
    _rateUs = store.GetInt(Key::RateUs, 1);
    _control = store.GetInt(Key::Control, 1);
    _SwordSelected = store.GetInt(Key::SwordSelected, 1);
    _Sword1Unlock = store.GetInt(Key::Sword1Unlock, 0);
    _Sword2Unlock = store.GetInt(Key::Sword2Unlock, 0);
    _diamonds = LoadPossession(Key::Diamonds, 0);
    // The ammunition defaults are whatever the cache holds: 1000 and 20 on a fresh profile.
    _bullets = LoadPossession(Key::Bullets, _bullets);
    _missiles = LoadPossession(Key::Missiles, _missiles);
}

// Uses the store without a null check, so the caller must have made sure there is one, as Load
// does. The default passes the same test as a stored value: a negative cached ammunition count
// also comes back as 0.
int32_t Preferences::LoadPossession(Key key, int32_t defaultValue) const {
    const int32_t stored = _propertyService->GetInt(key, defaultValue);
    if (stored >= 0) return stored;
    Engine::Debug::LogWarning(fmt::format("Preferences: the stored {} is {}, below zero; it reads as 0",
                                          IPropertyService::KeyName(key), stored));
    return 0;
}

// Adds in 64 bits, then clamps: 2147483640 plus 100 gives 2147483647. The first clamp needs the
// doubled limits, because going from one end of the range to the other takes a delta larger than
// either limit; from 2147483647, a delta held to the single lower limit would stop at -1.
int32_t Preferences::Plus(int32_t value, int64_t delta) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    // |delta| beyond the range already saturates; clamping it first keeps the sum from overflowing.
    const int64_t sum = int64_t{value} + std::clamp(delta, 2 * low, 2 * high);
    return static_cast<int32_t>(std::clamp(sum, low, high));
}

// The field changes even without a store, so the getters always match the last set. The warning
// appears once per component and names only the first key affected.
void Preferences::Write(int32_t& field, Key key, int32_t value) {
    field = value;
    if (_propertyService) {
        _propertyService->Set(key, value);
    } else if (!_unboundWriteLogged) {
        _unboundWriteLogged = true;
        Engine::Debug::LogWarning(fmt::format("Preferences: {} changed before the profile was loaded; not stored",
                                              IPropertyService::KeyName(key)));
    }
}

void Preferences::SetLevel(int32_t value) { Write(_level, Key::Level, value); }
void Preferences::SetLevelUnlock(int32_t value) { Write(_levelUnlock, Key::LevelUnlock, value); }
void Preferences::SetScore(int32_t value) { Write(_score, Key::Score, value); }
void Preferences::SetRateUs(int32_t value) { Write(_rateUs, Key::RateUs, value); }
void Preferences::SetSwordSelected(int32_t value) { Write(_SwordSelected, Key::SwordSelected, value); }
void Preferences::SetSword1Unlock(int32_t value) { Write(_Sword1Unlock, Key::Sword1Unlock, value); }
void Preferences::SetSword2Unlock(int32_t value) { Write(_Sword2Unlock, Key::Sword2Unlock, value); }
void Preferences::SetControl(int32_t value) { Write(_control, Key::Control, value); }
void Preferences::SetDiamonds(int32_t value) { Write(_diamonds, Key::Diamonds, value); }
void Preferences::SetBullets(int32_t value) { Write(_bullets, Key::Bullets, value); }
void Preferences::SetMissiles(int32_t value) { Write(_missiles, Key::Missiles, value); }
