#pragma once
// The coin shop of the main menu: three panels (diamonds, bullets, missiles) offer the same three
// packs, priced 3000, 4000 and 5000 coins; what a pack holds depends on the panel that is open.
//
// A purchase is paid only when goods are given: a price that is not one of the packs, or a purchase
// while no shop panel is open, takes nothing. The open panel is looked up again at the moment of the
// purchase, and exactly one panel flag is ever set, so one purchase never pays the goods of two panels.

#include "core/SingletonBehaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class Preferences;

class DeductionMoney : public SingletonBehaviour<DeductionMoney> {
public:
    struct Pack {
        int32_t price;   // coins
        int32_t diamonds;
        int32_t bullets;
        int32_t missiles;
    };
    enum class Purchase { Bought, NotEnoughCoins, UnknownPack, NoPanelOpen, NoProfile };

    // Set by the panel tracking every frame (and at each purchase): the panel found open.
    bool isDiamond = false;
    bool isBullets = false;
    bool isMissiles = false;

    Engine::Ref<Engine::GameObject> DiamondsPanel;
    Engine::Ref<Engine::GameObject> BulletssPanel;
    Engine::Ref<Engine::GameObject> MissilesPanel;
    // Optional: shown when the coins do not cover a pack; its Text child (if any) says by how much.
    Engine::Ref<Engine::GameObject> NotEnoughCoins;
    Engine::Ref<Engine::Text> NotEnoughCoinsText;
    // Optional, one on each panel: what the last purchase there gave and the coins left.
    Engine::Ref<Engine::Text> DiamondsText, BulletsText, MissilesText;

    std::vector<Pack> Packs{{3000, 2, 1000, 2}, {4000, 3, 1500, 3}, {5000, 5, 2000, 4}};

    DeductionMoney();
    void Start() override;
    void Update() override;

    // The pack buttons' handler: each passes its price.
    void DeductCoin(int32_t value);
    // The same, telling how it went.
    Purchase Buy(int32_t value);
    void GiveDiamond(int32_t value);
    void GiveBullets(int32_t value);
    void TransferMissiles(int32_t value);
    // The not-enough-coins notice's button.
    void CloseNotice();

    const Pack* FindPack(int32_t price) const;

private:
    void TrackPanels();
    void ShowNotEnoughCoins(int32_t price, int32_t coins);
    void Report(const Engine::Ref<Engine::Text>& text, const std::string& line);

    Engine::Ref<Preferences> _preferences;
};
