#pragma once
// The player's profile, cached: read once from the property store and written through to it (and so
// saved) on every change. Lives for the whole run. Values are stored as given, except that the
// possessions (coins, diamonds, bullets, missiles) never go below 0 when loaded, and every change of
// them through Add* stops at the 32-bit limits instead of wrapping round.

#include "core/DontDestroyBehaviour.h"
#include "services/property/IPropertyService.h"

#include <cstdint>
#include <memory>

class Preferences : public DontDestroyBehaviour<Preferences> {
public:
    using IPropertyService = Services::Property::IPropertyService;

    // Keeps the store, then loads from it.
    void Load(std::shared_ptr<IPropertyService> propertyService);
    // Reads all eleven values; a value missing from the store gets its default. Writes nothing.
    void Load();
    // Refreshes the cache from the store, like Load().
    void Reset() { Load(); }

    int32_t Level() const { return _level; }
    void SetLevel(int32_t value);
    int32_t LevelUnlock() const { return _levelUnlock; }
    void SetLevelUnlock(int32_t value);
    // Coins.
    int32_t Score() const { return _score; }
    void SetScore(int32_t value);
    // How many times the main menu has opened.
    int32_t RateUs() const { return _rateUs; }
    void SetRateUs(int32_t value);
    int32_t SwordSelected() const { return _SwordSelected; }
    void SetSwordSelected(int32_t value);
    int32_t Sword1Unlock() const { return _Sword1Unlock; }
    void SetSword1Unlock(int32_t value);
    int32_t Sword2Unlock() const { return _Sword2Unlock; }
    void SetSword2Unlock(int32_t value);
    int32_t Control() const { return _control; }
    void SetControl(int32_t value);
    int32_t Diamonds() const { return _diamonds; }
    void SetDiamonds(int32_t value);
    int32_t Bullets() const { return _bullets; }
    void SetBullets(int32_t value);
    int32_t Missiles() const { return _missiles; }
    void SetMissiles(int32_t value);

    // Changes a possession by `delta` (either sign), held to the range of a 32-bit integer.
    void AddScore(int64_t delta) { SetScore(Plus(_score, delta)); }
    void AddDiamonds(int64_t delta) { SetDiamonds(Plus(_diamonds, delta)); }
    void AddBullets(int64_t delta) { SetBullets(Plus(_bullets, delta)); }
    void AddMissiles(int64_t delta) { SetMissiles(Plus(_missiles, delta)); }

    // value + delta, held to the range of a 32-bit integer: a balance or a counter never wraps round.
    static int32_t Plus(int32_t value, int64_t delta);

private:
    void Write(int32_t& field, IPropertyService::Key key, int32_t value);
    // A possession read from the store: a negative one (a save damaged by hand or by an old build
    // that wrapped round) reads as 0, with a warning. The store keeps it until the next write.
    int32_t LoadPossession(IPropertyService::Key key, int32_t defaultValue) const;

    int32_t _level = 1;
    int32_t _levelUnlock = 1;
    int32_t _score = 0;
    int32_t _rateUs = 1;
    int32_t _SwordSelected = 1;
    int32_t _Sword1Unlock = 0;
    int32_t _Sword2Unlock = 0;
    int32_t _control = 1;
    int32_t _diamonds = 0;
    int32_t _bullets = 1000;
    int32_t _missiles = 20;
    std::shared_ptr<IPropertyService> _propertyService;
    bool _unboundWriteLogged = false;
};
