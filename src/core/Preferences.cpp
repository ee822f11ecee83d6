#include "core/Preferences.h"

#include "platform/runtime/Debug.h"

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
    _score = store.GetInt(Key::Score, 0);
    _rateUs = store.GetInt(Key::RateUs, 1);
    _control = store.GetInt(Key::Control, 1);
    _SwordSelected = store.GetInt(Key::SwordSelected, 1);
    _Sword1Unlock = store.GetInt(Key::Sword1Unlock, 0);
    _Sword2Unlock = store.GetInt(Key::Sword2Unlock, 0);
    _diamonds = store.GetInt(Key::Diamonds, 0);
    // The ammunition defaults are whatever the cache holds: 1000 and 20 on a fresh profile.
    _bullets = store.GetInt(Key::Bullets, _bullets);
    _missiles = store.GetInt(Key::Missiles, _missiles);
}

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
