// The coin shop: the three packs on each panel against the coins, and the purchases that pay nothing
// (no panel open, a price that is no pack, a panel switch within one frame) taking nothing.

#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "monetization/AdsController.h"
#include "platform/runtime/GameObject.h"
#include "shop/DeductionMoney.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Purchase = DeductionMoney::Purchase;

// All four amounts are compared together, so a purchase that pays out the wrong goods, or touches
// a second kind as well, fails the same check.
struct Stock {
    int coins, diamonds, bullets, missiles;
    bool operator==(const Stock&) const = default;
};
// GoogleTest uses this to print a failed comparison; without it the output would be raw bytes. It
// has to be in the namespace of Stock to be found.
std::ostream& operator<<(std::ostream& os, const Stock& s) {
    return os << "{coins " << s.coins << ", diamonds " << s.diamonds << ", bullets " << s.bullets << ", missiles "
              << s.missiles << "}";
}

// The first three values are used as indexes into the panels and into tables of goods, so their
// order must match the order in SetUp. None equals no panel's index.
enum Panel { Diamonds, Bullets, Missiles, None };

struct Shop : ::testing::Test {
    Engine::Testing::TestWorld w;
    Preferences* profile = nullptr;
    DeductionMoney* shop = nullptr;
    Engine::GameObject* panels[3] = {};
    Engine::GameObject* notice = nullptr;
    Engine::Text* noticeText = nullptr;

    // The managers and the shop are built inside the scope, which closes before the first frame
    // runs. Each test then starts with no panel open and the notice hidden.
    void SetUp() override {
        {
            Engine::World::BuildScope scope(w.world());
            w->CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
            profile = w->CreateGameObject("Preferences")->AddComponent<Preferences>();
            w->CreateGameObject("AdsController")->AddComponent<AdsController>();
            const char* names[] = {"DiamondPanel", "BulletsPanel", "MissilesPanel"};
            for (int i = 0; i < 3; ++i) panels[i] = w->CreateGameObject(names[i]);
            notice = w->CreateGameObject("NotEnoughCoins");
            noticeText = w->CreateGameObject("Text", &notice->transform())->AddComponent<Engine::Text>();
            shop = w->CreateGameObject("DeductionMoney")->AddComponent<DeductionMoney>();
            shop->DiamondsPanel = panels[Diamonds];
            shop->BulletssPanel = panels[Bullets];
            shop->MissilesPanel = panels[Missiles];
            shop->NotEnoughCoins = notice;
            shop->NotEnoughCoinsText = noticeText;
        }
        Open(None);
        notice->SetActive(false);
        w.Frame();
    }
    void Open(Panel panel) {
        // Opening one panel closes the other two in the same pass, and with None the comparison
        // fails for all three.
        for (int i = 0; i < 3; ++i) panels[i]->SetActive(i == panel);
    }
    void Give(const Stock& s) {
        profile->SetScore(s.coins);
        profile->SetDiamonds(s.diamonds);
        profile->SetBullets(s.bullets);
        profile->SetMissiles(s.missiles);
    }
    Stock Now() const { return {profile->Score(), profile->Diamonds(), profile->Bullets(), profile->Missiles()}; }
};

// The goods start at amounts other than zero, so a purchase that sets an amount where it should
// add to it is noticed. The coins are filled in per case.
const Stock kStart{0, 1, 1000, 20};

TEST_F(Shop, EachPackOnEachPanelAgainstTooFewExactlyEnoughAndMoreCoins) {
    struct Pack {
        int price;
        // Indexed by Panel. One price buys different amounts on each: 4000 coins give 3 diamonds,
        // 1500 bullets or 3 missiles.
        Stock goods[3];   // what it adds on the diamonds, bullets and missiles panel
    };
    const Pack packs[] = {{3000, {{0, 2, 0, 0}, {0, 0, 1000, 0}, {0, 0, 0, 2}}},
                          {4000, {{0, 3, 0, 0}, {0, 0, 1500, 0}, {0, 0, 0, 3}}},
                          {5000, {{0, 5, 0, 0}, {0, 0, 2000, 0}, {0, 0, 0, 4}}}};
    // 27 combinations in all. The coins are one short, exactly enough or 250 over, which tests the
    // comparison with the price on both sides of its limit.
    for (const Pack& pack : packs)
        for (Panel panel : {Diamonds, Bullets, Missiles})
            for (int extra : {-1, 0, 250}) {
                SCOPED_TRACE(::testing::Message() << pack.price << " pack, panel " << panel << ", coins " << extra
                                                  << " over the price");
                // The full stock is given again in each round, so no purchase builds on the one
                // before.
                Stock before = kStart;
                before.coins = pack.price + extra;
                Give(before);
                Open(panel);
                w.Frame();
                const Purchase result = shop->Buy(pack.price);
                if (extra < 0) {
                    EXPECT_EQ(result, Purchase::NotEnoughCoins);
                    EXPECT_EQ(Now(), before);
                    continue;
                }
                const Stock& g = pack.goods[panel];
                EXPECT_EQ(result, Purchase::Bought);
                // Whatever was over the price is what remains. With 4250 coins the 4000 pack of
                // bullets leaves 250 coins, 1 diamond, 2500 bullets and 20 missiles.
                EXPECT_EQ(Now(), (Stock{extra, before.diamonds + g.diamonds, before.bullets + g.bullets,
                                        before.missiles + g.missiles}));
            }
}

TEST_F(Shop, APackBoughtOnAFullStockStopsAtTheLimitAndStillCosts) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    // The goods are one below the largest int, so a pack fits only in part, and a plain addition
    // would overflow.
    const Stock full{kMax, kMax - 1, kMax - 1, kMax - 1};
    // The stock is given once, so the rows build on each other: each purchase costs another 3000
    // coins and fills one more kind of goods. They hold only in the order of the loop below.
    const Stock after[] = {{kMax - 3000, kMax, kMax - 1, kMax - 1},
                           {kMax - 6000, kMax, kMax, kMax - 1},
                           {kMax - 9000, kMax, kMax, kMax}};
    Give(full);
    for (Panel panel : {Diamonds, Bullets, Missiles}) {
        Open(panel);
        w.Frame();
        EXPECT_EQ(shop->Buy(3000), Purchase::Bought);
        EXPECT_EQ(Now(), after[panel]) << "panel " << panel;
    }
}

TEST_F(Shop, APurchaseThatGivesNothingTakesNothing) {
    struct Case {
        const char* what;
        Panel open;
        int price;
        Purchase result;
    };
    // Each refusal is isolated: the first row uses a real price, the others have a panel open, and
    // 9000 coins would cover any pack. Taking off a price of -100 would add coins, which is why it
    // is tried.
    const Case cases[] = {{"no shop panel open", None, 3000, Purchase::NoPanelOpen},
                          {"a price that is no pack", Bullets, 3500, Purchase::UnknownPack},
                          {"a negative price", Diamonds, -100, Purchase::UnknownPack},
                          {"a price of nothing", Missiles, 0, Purchase::UnknownPack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Stock before{9000, 1, 1000, 20};
        Give(before);
        Open(c.open);
        w.Frame();
        EXPECT_EQ(shop->Buy(c.price), c.result);
        EXPECT_EQ(Now(), before);
    }
}

// The flags still say diamonds at the moment of the purchase while the bullets panel is the one
// showing. The shop must go by the panel: 4000 coins become 1500 bullets and no diamonds.
TEST_F(Shop, SwitchingPanelsWithinOneFramePaysOnlyThePanelThatIsOpen) {
    Give({8000, 0, 1000, 20});
    Open(Diamonds);
    w.Frame();
    EXPECT_TRUE(shop->isDiamond);
    Open(Bullets);   // no frame in between: the tracking has not seen the switch yet
    shop->DeductCoin(4000);
    EXPECT_EQ(Now(), (Stock{4000, 0, 2500, 20}));
    // No frame has run since the switch, so DeductCoin must have brought the flags up to date
    // itself.
    EXPECT_FALSE(shop->isDiamond);
    EXPECT_TRUE(shop->isBullets);
    EXPECT_FALSE(shop->isMissiles);

    Open(None);
    // With nothing open it is the frame that clears the flags, as no purchase is made here.
    w.Frame();
    EXPECT_FALSE(shop->isDiamond || shop->isBullets || shop->isMissiles);
}

TEST_F(Shop, TooFewCoinsShowANoticeSayingHowManyAreMissing) {
    Give({1200, 0, 1000, 20});
    Open(Missiles);
    w.Frame();
    shop->DeductCoin(4000);
    // The missing amount is 4000 - 1200 = 2800. The text is checked in two parts, so the wording
    // around the numbers may change.
    ASSERT_TRUE(notice->activeSelf());
    EXPECT_NE(noticeText->text.find("costs 4000, you have 1200"), std::string::npos) << noticeText->text;
    EXPECT_NE(noticeText->text.find("2800 more"), std::string::npos) << noticeText->text;
    shop->CloseNotice();
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(Shop, ThePanelSaysWhatWasBoughtAndTheBalanceLeft) {
    // The text is a child of the bullets panel and is given to the shop for that panel alone. It
    // must be filled in by the purchase itself, without another frame.
    auto* text = w->CreateGameObject("Result", &panels[Bullets]->transform())->AddComponent<Engine::Text>();
    shop->BulletsText = text;
    Give({5500, 0, 1000, 20});
    Open(Bullets);
    w.Frame();
    shop->DeductCoin(5000);
    EXPECT_EQ(text->text, "Bought 2000 bullets for 5000 coins. 500 coins left.");
}

} // namespace
