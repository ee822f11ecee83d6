/*
 * Sells packs of diamonds, bullets or missiles for coins. A button sends only a price through
 * DeductCoin; Buy checks the balance, finds the pack by that price, and lets the open panel decide
 * which of the pack's goods are given. It then takes the coins and reports on that panel's text.
 * Start has to find the profile first: without one, Buy and the giving methods change nothing.
 */
#include "shop/DeductionMoney.h"

#include "core/Preferences.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"

#include <fmt/format.h>

namespace {
bool IsOpen(const Engine::Ref<Engine::GameObject>& panel) { return panel && Engine::IsActiveInHierarchy(*panel); }
} // namespace

DeductionMoney::DeductionMoney() {
    Receive("DeductCoin", &DeductionMoney::DeductCoin);
    Receive("GiveDiamond", &DeductionMoney::GiveDiamond);
    Receive("GiveBullets", &DeductionMoney::GiveBullets);
    Receive("TransferMissiles", &DeductionMoney::TransferMissiles);
    Receive("CloseNotice", &DeductionMoney::CloseNotice);
}

void DeductionMoney::Start() {
    _preferences = Preferences::Instance();
    if (!_preferences) Engine::Debug::LogError("DeductionMoney: no player profile; the shop sells nothing");
}

void DeductionMoney::Update() { TrackPanels(); }

void DeductionMoney::TrackPanels() {
    // Diamonds first, then bullets, then missiles: the first open one is the shop's panel.
    isDiamond = IsOpen(DiamondsPanel);
    isBullets = !isDiamond && IsOpen(BulletssPanel);
    isMissiles = !isDiamond && !isBullets && IsOpen(MissilesPanel);
}

// The price is the pack's identity, so packs need distinct prices: of two that cost the same, the
// first in Packs is returned.
const DeductionMoney::Pack* DeductionMoney::FindPack(int32_t price) const {
    for (const Pack& pack : Packs)
        if (pack.price == price) return &pack;
    return nullptr;
}

void DeductionMoney::DeductCoin(int32_t value) { Buy(value); }

DeductionMoney::Purchase DeductionMoney::Buy(int32_t value) {
    Preferences* profile = _preferences.get();
    if (!profile) return Purchase::NoProfile;
    const int32_t coins = profile->Score();
    // Comes before the pack lookup, so a price that is both unknown and above the balance is
    // reported as too few coins.
    if (coins < value) {
        ShowNotEnoughCoins(value, coins);
        return Purchase::NotEnoughCoins;
    }
    const Pack* pack = FindPack(value);
    if (!pack) {
        Engine::Debug::LogWarning(fmt::format("DeductionMoney: no pack costs {} coins; nothing bought", value));
        return Purchase::UnknownPack;
    }
    // Update's flags may be out of date if a panel opened or closed since, and they decide which
    // goods are given.
    TrackPanels();
    std::string goods;
    const Engine::Ref<Engine::Text>* text = nullptr;
    if (isDiamond) {
        text = &DiamondsText;
        GiveDiamond(pack->diamonds);
        goods = fmt::format("{} diamonds", pack->diamonds);
    } else if (isBullets) {
        text = &BulletsText;
        GiveBullets(pack->bullets);
        goods = fmt::format("{} bullets", pack->bullets);
    } else if (isMissiles) {
        text = &MissilesText;
        TransferMissiles(pack->missiles);
        goods = fmt::format("{} missiles", pack->missiles);
    } else {
        Engine::Debug::LogWarning(fmt::format("DeductionMoney: no shop panel is open; the {} pack is not bought", value));
        return Purchase::NoPanelOpen;
    }
    // Charged only once the goods are given, so each early return above leaves the balance alone.
    // Widening before the negation keeps it from overflowing for any int32_t.
    profile->AddScore(-int64_t{value});
    Report(*text, fmt::format("Bought {} for {} coins. {} coins left.", goods, value, profile->Score()));
    return Purchase::Bought;
}

void DeductionMoney::GiveDiamond(int32_t value) {
    if (Preferences* p = _preferences.get()) p->AddDiamonds(value);
}

void DeductionMoney::GiveBullets(int32_t value) {
    if (Preferences* p = _preferences.get()) p->AddBullets(value);
}

void DeductionMoney::TransferMissiles(int32_t value) {
    if (Preferences* p = _preferences.get()) p->AddMissiles(value);
}

void DeductionMoney::CloseNotice() {
    Engine::SetActive(NotEnoughCoins, false);
}

void DeductionMoney::ShowNotEnoughCoins(int32_t price, int32_t coins) {
    // The shortfall is worked out in 64 bits, so the subtraction cannot overflow: a price of 500
    // with 120 coins gives 380 more to earn.
    const std::string line =
        fmt::format("Not enough coins: this pack costs {}, you have {}. Win missions to earn {} more.", price, coins,
                    static_cast<int64_t>(price) - coins);
    Engine::Debug::Log("DeductionMoney: " + line);
    if (Engine::Text* text = NotEnoughCoinsText.get()) text->text = line;
    Engine::SetActive(NotEnoughCoins, true);
}

void DeductionMoney::Report(const Engine::Ref<Engine::Text>& text, const std::string& line) {
    Engine::Debug::Log("DeductionMoney: " + line);
    if (Engine::Text* t = text.get()) t->text = line;
}
