// Launchers through the real runtime and physics: the fire-rate gate, magazine and reserve with
// reloads (the player's tied to the profile stock), launch points, lock rules, reward refills,
// and the crosshair and lock markers of the GUI pass.

#include "CombatScene.h"

#include "platform/render/Camera.h"
#include "platform/gui/GuiModule.h"
#include "platform/math/Random.h"
#include "platform/render/DisplayModule.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/render/TextureLibrary.h"

#include <cmath>

namespace CombatTesting {
namespace {

using Weapons = CombatScene;

// An active seeker rack at the origin that locks enemies within 500 units and draws its sight with
// the given textures (no lock-on texture when `lockOn` is null).
WeaponLauncher* SeekerRack(CombatScene& scene, const std::shared_ptr<Engine::Texture2D>& crosshair,
                           const std::shared_ptr<Engine::Texture2D>& lockOn, const std::shared_ptr<Engine::Texture2D>& locked) {
    return scene.Launcher("rack", {}, [&](WeaponLauncher& l) {
        l.Seeker = true;
        l.OnActive = true;
        l.DistanceLock = 500.0f;
        l.TargetTag = MakeTagList({"Enemy"});
        l.ShowCrosshair = true;
        l.Missile = scene.Bullet();
        l.CrosshairTexture = crosshair;
        if (lockOn) l.TargetLockOnTexture = lockOn;
        l.TargetLockedTexture = locked;
    });
}

// A fire rate of 0.1 means at least 0.2 s between shots. Shots are detected by the fall of Ammo
// around each pair of calls, and their times are compared afterwards.
TEST_F(Weapons, HeldTriggerFiresAtMostOncePerCallAndNeverTwiceWithinTwiceTheFireRate) {
    WeaponLauncher* gun = Launcher("gun", {}, [](WeaponLauncher& l) {
        l.Ammo = 1000;
        l.FireRate = 0.1f;
    });
    std::vector<float> shots;
    for (int frame = 0; frame < 150; ++frame) {   // 2.5 s at 60 frames a second
        const int before = gun->Ammo;
        gun->Shoot();
        gun->Shoot();   // a second pull in the same frame never adds a shot
        ASSERT_GE(gun->Ammo, before - 1);
        if (gun->Ammo < before) shots.push_back(now());
        w.Frame();
    }
    // One shot every 0.2 s, plus up to a frame, gives about 11 or 12 in 2.5 s, so ten leaves a
    // margin.
    ASSERT_GE(shots.size(), 10u);
    EXPECT_GT(shots.front(), 0.1f);   // the first shot also waits out the gate
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GT(shots[i] - shots[i - 1], 0.2f - 1e-4f) << "shot " << i;
        // The gate can open just after a frame, so a shot may come up to one frame of 1/60 s late,
        // but no later.
        EXPECT_LT(shots[i] - shots[i - 1], 0.2f + 1.0f / 60.0f + 1e-4f) << "shot " << i;
    }
}

// On the game's clock (frames of 1/60 s) twice the fire rate is a whole number of frames, so a gap
// of exactly that many frames is not "more than 2 × FireRate": every gap is one frame longer, also
// minutes into a run, where a float clock has few digits left.
TEST_F(Weapons, GapsOfExactlyTwiceTheFireRateNeverPassTheGateOnTheGamesClock) {
    struct Case {
        float fireRate;
        int frames;   // between two shots
    };
    for (const Case c : {Case{0.1f, 13}, Case{0.05f, 7}, Case{0.15f, 19}}) {
        SCOPED_TRACE(::testing::Message() << "fire rate " << c.fireRate);
        WeaponLauncher* gun = Launcher("gun", {}, [&](WeaponLauncher& l) {
            l.Ammo = 100000;
            l.FireRate = c.fireRate;
        });
        std::vector<uint64_t> shots;
        for (int frame = 0; frame < 2 * 3600; ++frame) {   // two minutes
            const int before = gun->Ammo;
            gun->Shoot();
            if (gun->Ammo != before) shots.push_back(Engine::Time::frameCount());
            w.Frame(1.0 / 60.0);
        }
        ASSERT_GT(shots.size(), 100u);
        int exact = 0, wrong = 0;
        for (size_t i = 1; i < shots.size(); ++i) {
            const uint64_t gap = shots[i] - shots[i - 1];
            wrong += gap != static_cast<uint64_t>(c.frames);
            exact += gap == static_cast<uint64_t>(c.frames - 1);
        }
        EXPECT_EQ(exact, 0) << "gaps of exactly 2 × FireRate";
        EXPECT_EQ(wrong, 0);
    }
}

// The start values are what the launcher makes of capacity and stock; the last values hold after
// the shots and the reload time.
struct StockCase {
    const char* name;
    int capacity, stock;
    int startMagazine, startReserve;
    int shots;   // fired one by one, then the reload time is waited out
    int magazine, reserve, stockAfter;
    // False also runs the final check that a pull on an empty launcher leaves the stock alone.
    bool reloaded;
    friend void PrintTo(const StockCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerStock : public Weapons, public ::testing::WithParamInterface<StockCase> {};

TEST_P(PlayerStock, MagazineAndReserveFollowTheProfileStock) {
    const StockCase c = GetParam();
    profile().SetBullets(c.stock);
    Engine::Text* text = Make("ammo", {}, [](GameObject& g) { g.AddComponent<Engine::Text>(); })->GetComponent<Engine::Text>();
    WeaponLauncher* gun = Launcher("gun", {}, [&](WeaponLauncher& l) {
        l._isPlayer = true;
        l.Minigun = true;
        l.Ammo = c.capacity;
        l.FireRate = 0.001f;
        l.ReloadTime = 0.1f;
        l.OnActive = true;
        l.ShowAmmo = text;
    });
    Steps(1);
    EXPECT_EQ(gun->Ammo, c.startMagazine);
    EXPECT_EQ(gun->AmmoMax, c.startReserve);
    EXPECT_EQ(text->text, fmt::format("Ammo :{}/{}", c.startMagazine, c.startReserve));

    for (int i = 0; i < c.shots; ++i) {
        gun->Shoot();
        Steps(1);
    }
    EXPECT_EQ(mission->bulletsCount, std::min(c.shots, c.startMagazine));   // the HUD hears of each shot
    if (c.reloaded && c.shots >= c.startMagazine) {
        // The reload takes its 0.1 s: the magazine stays empty and the trigger fires nothing.
        for (int i = 0; i < 3; ++i) {
            gun->Shoot();
            Steps(1);
            EXPECT_TRUE(gun->Reloading);
            EXPECT_EQ(gun->Ammo, 0);
            EXPECT_EQ(profile().Bullets(), c.stock - c.shots);
        }
    }
    Steps(10);   // 0.2 s: the reload, if any, is over
    EXPECT_EQ(gun->Ammo, c.magazine);
    EXPECT_EQ(gun->AmmoMax, c.reserve);
    EXPECT_EQ(profile().Bullets(), c.stockAfter);
    EXPECT_EQ(text->text, fmt::format("Ammo :{}/{}", c.magazine, c.reserve));
    if (!c.reloaded) {
        gun->Shoot();
        Steps(1);
        EXPECT_EQ(profile().Bullets(), c.stockAfter) << "an empty launcher does not fire";
    }
}

// Each shot takes one round from the stock, while a reload only moves rounds from reserve to
// magazine. In ShortReserve a stock of 40 starts as 30 and 10; 30 shots leave a stock of 10, and
// the reload puts those 10 in the magazine and leaves the reserve at 0. In StockBelowCapacity
// there is no reserve, so no reload follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStock,
    ::testing::Values(StockCase{"OneShot", 30, 300, 30, 270, 1, 29, 270, 299, true},
                      StockCase{"MagazineAndReload", 30, 300, 30, 270, 30, 30, 240, 270, true},
                      StockCase{"StockBelowCapacity", 30, 12, 12, 0, 12, 0, 0, 0, false},
                      StockCase{"EmptyStock", 30, 0, 0, 0, 3, 0, 0, 0, false},
                      StockCase{"ShortReserve", 30, 40, 30, 10, 30, 10, 0, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Weapons, EnemyReserveIsNeverSpentButAnEmptyOneEndsAfterOneMagazine) {
    auto make = [&](const char* name, int reserve) {
        return Launcher(name, {}, [&](WeaponLauncher& l) {
            l.Ammo = 5;
            // For an enemy the reserve is a yes or no: 1 allows any number of reloads and stays 1,
            // while 0 allows none.
            l.AmmoMax = reserve;
            l.FireRate = 0.001f;
            l.ReloadTime = 0.1f;
            l.OnActive = true;
        });
    };
    WeaponLauncher* endless = make("endless", 1);
    WeaponLauncher* once = make("once", 0);
    int endlessShots = 0, onceShots = 0;
    for (int i = 0; i < 200; ++i) {   // 4 s: several magazines' worth
        // Sampled right around the calls to Shoot, so a reload that raises Ammo during the step
        // cannot hide a shot or pass for one.
        const int a = endless->Ammo, b = once->Ammo;
        endless->Shoot();
        once->Shoot();
        endlessShots += a - endless->Ammo > 0 ? 1 : 0;
        onceShots += b - once->Ammo > 0 ? 1 : 0;
        Steps(1);
    }
    // More than 20 shots from magazines of five need at least four reloads, all from a reserve of
    // 1.
    EXPECT_GT(endlessShots, 20);
    EXPECT_EQ(endless->AmmoMax, 1);
    EXPECT_EQ(onceShots, 5);
    // A launcher without a reserve must come to rest and not wait for a reload that never ends.
    EXPECT_FALSE(once->Reloading);
}

TEST_F(Weapons, LaunchPointsTakeTurnsAndProjectilesCarryTheLaunchersOwnerTargetAndTags) {
    // The root above the launcher; it is never named as owner, so the shots can carry it only
    // through the launcher's default.
    GameObject* jet = Make("jet", {0, 10, 0}, [](GameObject&) {});
    WeaponLauncher* rack = Launcher("rack", {0, 10, 0}, [&](WeaponLauncher& l) {
        l.Ammo = 10;
        l.FireRate = 0.001f;
        l.Missile = Bullet();
    }, &jet->transform());
    for (float x : {-2.0f, 2.0f}) {
        GameObject* rail = w.Create(x < 0 ? "left" : "right", &rack->transform());
        rail->transform().SetLocalPosition({x, 0, 0});
        // The order in this list is the order in which the points take turns, so left fires first.
        rack->MissileOuter.emplace_back(rail);
    }
    GameObject* enemy = Target("enemy", {0, 10, 300});
    rack->target = enemy;
    // The launcher needs one step to start before it can pass on the owner.
    Steps(1);

    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        const auto before = Tagged("Bullet").size();
        rack->Shoot();
        // The projectile exists as soon as Shoot returns. Its position is read before the next
        // step, while it is still at the launch point.
        const auto bullets = Tagged("Bullet");
        ASSERT_EQ(bullets.size(), before + 1);
        GameObject* shot = bullets.back();
        xs.push_back(shot->transform().position().x);
        auto* mover = shot->GetComponent<MoverBullet>();
        EXPECT_EQ(mover->Owner.get(), jet);   // the launcher's owner defaults to its root
        EXPECT_EQ(mover->Target.get(), enemy);
        EXPECT_EQ(mover->TargetTag, rack->TargetTag);   // the same list, not a copy
        EXPECT_EQ(shot->GetComponent<Damage>()->Owner.get(), jet);
        Steps(1);
    }
    // Four shots from two points also show the turn wrapping back to the first one.
    EXPECT_EQ(xs, (std::vector<float>{-2, 2, -2, 2}));
}

TEST_F(Weapons, SeekerLocksAnEnemyAheadAndRelocksOnlyOnceTheLockDelayHasPassed) {
    WeaponLauncher* rack = Launcher("rack", {}, [](WeaponLauncher& l) {
        l.Seeker = true;
        l.OnActive = true;
        l.TargetTag = MakeTagList({"Enemy"});
    });
    w.Step(2.0);   // no unlock within the last 2 s
    GameObject* enemy = Target("enemy", {0, 0, 150});
    w.Frame();
    EXPECT_EQ(rack->target.get(), enemy) << "locked on its first frame";

    // At a right angle to the launcher the cosine is 0, far below what the lock needs.
    enemy->transform().SetPosition({150, 0, 0});   // out of the cone: the lock goes
    w.Frame();
    const float unlockedAt = now();
    EXPECT_FALSE(rack->target);
    // This stamp marks the unlock, and the delay before a new lock counts from it.
    EXPECT_FLOAT_EQ(rack->timetolockcount, unlockedAt);

    enemy->transform().SetPosition({0, 0, 150});
    // The enemy is back in the cone all this time, so only the delay of 2 s keeps the lock away.
    // The loop stops at 1.9 s, and the 0.2 s after it carry the time across the limit.
    while (now() < unlockedAt + 1.9f) {
        w.Frame();
        ASSERT_FALSE(rack->target) << "relocked at " << now();
    }
    w.Step(0.2);
    EXPECT_EQ(rack->target.get(), enemy);
}

// Three enemies ahead at 100, 150 and 180 units; the default locks the nearest. NEXT TARGET walks
// them nearest first, skipping the one locked already, and wraps round.
TEST_F(Weapons, APickedTargetIsTheOnlyOneTheSeekerLocksAndTheNearestComesBackWhenItIsGone) {
    WeaponLauncher* rack = Launcher("rack", {}, [](WeaponLauncher& l) {
        l.Seeker = true;
        l.OnActive = true;
        l.TargetTag = MakeTagList({"Enemy"});
    });
    w.Step(2.1);
    GameObject* near = Target("near", {0, 0, 100});
    GameObject* middle = Target("middle", {10, 0, 150});
    GameObject* far = Target("far", {-10, 0, 180});
    w.Frame();
    ASSERT_EQ(rack->target.get(), near) << "nearest first when nothing is picked";

    rack->NextTarget();
    EXPECT_EQ(rack->chosenTarget.get(), middle);
    EXPECT_FALSE(rack->target) << "the old lock goes: the pick waits for the lock delay";
    w.Step(1.0);
    EXPECT_FALSE(rack->target);
    w.Step(1.2);
    EXPECT_EQ(rack->target.get(), middle);
    EXPECT_TRUE(w.log().Contains("Target: middle picked, 150 m"));

    rack->NextTarget();
    EXPECT_EQ(rack->chosenTarget.get(), far);
    rack->NextTarget();
    EXPECT_EQ(rack->chosenTarget.get(), near) << "round to the nearest again";
    rack->NextTarget();
    EXPECT_EQ(rack->chosenTarget.get(), middle);
    w.Step(2.2);
    ASSERT_EQ(rack->target.get(), middle);

    // The pick out of the cone: no lock at all, though the others are ahead.
    middle->transform().SetPosition({150, 0, 0});
    w.Step(2.5);
    EXPECT_FALSE(rack->target);
    // Back in: locked again once the delay has passed since the lock dropped.
    middle->transform().SetPosition({10, 0, 150});
    w.Step(0.1);
    EXPECT_EQ(rack->target.get(), middle);

    // Shot down: the seeker goes back to the nearest.
    Engine::Object::Destroy(middle);
    w.Frame();
    w.Step(2.1);
    EXPECT_FALSE(rack->chosenTarget);
    EXPECT_EQ(rack->target.get(), near);
}

struct ConeCase {
    const char* name;
    Vector3 at;
    bool locked;          // holds the lock after the frame
    // Tells an enemy that was never locked from one locked and lost within the frame; both end
    // without a target.
    bool droppedAtOnce;   // was locked and dropped in the same frame
    friend void PrintTo(const ConeCase& c, std::ostream* os) { *os << c.name; }
};

class LockCone : public Weapons, public ::testing::WithParamInterface<ConeCase> {};

// AimDirection 0.8: (60, 0, 80) lies exactly on the cone's edge.
TEST_P(LockCone, TakingALockNeedsTheCosineOnlyToReachTheEdgeKeepingItToPassIt) {
    const ConeCase c = GetParam();
    WeaponLauncher* rack = Launcher("rack", {}, [](WeaponLauncher& l) {
        l.Seeker = true;
        l.OnActive = true;
        l.TargetTag = MakeTagList({"Enemy"});
    });
    // Past the 2 s delay, so that the cone and the range alone decide.
    w.Step(2.1);
    Target("enemy", c.at);
    w.Frame();
    EXPECT_EQ(static_cast<bool>(rack->target), c.locked);
    // The stamp is renewed only when a lock is dropped, so it equals the current time exactly if
    // that happened in this frame.
    EXPECT_EQ(rack->timetolockcount == now(), c.droppedAtOnce);
}

// The cosines are about 0.805 inside, 0.8 on the edge and 0.795 outside. On the edge, 0.8 is
// enough to take the lock but not to keep it, so it is taken and dropped in one frame. The last
// enemy is almost straight ahead at about 210 units and fails by its distance alone.
INSTANTIATE_TEST_SUITE_P(Cases, LockCone,
                         ::testing::Values(ConeCase{"Inside", {59, 0, 80}, true, false},
                                           ConeCase{"OnTheEdge", {60, 0, 80}, false, true},
                                           ConeCase{"Outside", {61, 0, 80}, false, false},
                                           ConeCase{"BeyondLockRange", {0, 10, 210}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Weapons, ReloadDropsTheLock) {
    WeaponLauncher* rack = Launcher("rack", {}, [](WeaponLauncher& l) {
        l.Seeker = true;
        l.OnActive = true;
        // One shot empties the magazine, and the reserve of 4 lets a reload begin on the next
        // frame.
        l.Ammo = 1;
        l.AmmoMax = 4;
        l.TargetTag = MakeTagList({"Enemy"});
    });
    w.Step(2.1);
    // Ahead and in range throughout, so neither the cone nor the distance can be what ends the
    // lock.
    Target("enemy", {0, 5, 100});
    w.Frame();
    ASSERT_TRUE(rack->target);
    rack->Shoot();
    w.Frame();
    EXPECT_TRUE(rack->Reloading);
    EXPECT_FALSE(rack->target);
}

TEST_F(Weapons, RewardedAmmunitionReachesTheReserveOfEnabledPlayerLaunchersOnly) {
    profile().SetBullets(300);
    profile().SetMissiles(20);
    auto make = [&](const char* name, bool player, bool minigun) {
        return Launcher(name, {}, [&](WeaponLauncher& l) {
            l._isPlayer = player;
            l.Minigun = minigun;
            l.MissilePlane = !minigun;
            l.Ammo = 30;
            // A marker value: player launchers replace it from the profile at their start, while
            // the enemy's must still read 7 at the end.
            l.AmmoMax = 7;
            l.FireRate = 0.001f;
        });
    };
    WeaponLauncher* gun = make("gun", true, true);
    WeaponLauncher* rack = make("rack", true, false);
    WeaponLauncher* enemy = make("enemy", false, true);
    WeaponLauncher* parked = make("parked", true, true);
    // All four start here, enabled. The parked gun gets its reserve of 270 now and is switched off
    // only later.
    Steps(1);
    // Eighteen shots bring the magazine from 30 to 12 and the stock from 300 to 282.
    for (int i = 0; i < 18; ++i) {
        gun->Shoot();
        Steps(1);
    }
    ASSERT_EQ(gun->Ammo, 12);
    ASSERT_EQ(profile().Bullets(), 282);
    parked->SetEnabled(false);

    // Stands in for a finished video: the flag names the pending reward, and the completion call
    // credits it and informs the launchers.
    auto watchRewardedVideo = [](const char* flag) {
        Engine::PlayerPrefs::SetInt(flag, 1);
        AdsController::Instance()->CompleteMethod(true);
    };
    watchRewardedVideo(AdsController::kGiveBullets);
    // The reward adds 500 bullets to the 282 left.
    EXPECT_EQ(profile().Bullets(), 782);
    EXPECT_EQ(gun->AmmoMax, 782) << "the whole stock; the 12 in the magazine are not subtracted";
    EXPECT_EQ(gun->Ammo + gun->AmmoMax, profile().Bullets() + 12);
    // Its stock of 20 missiles was below the capacity of 30, so all of them went into the magazine
    // at the start and the reserve was left at 0.
    EXPECT_EQ(rack->AmmoMax, 0) << "a missile rack ignores bullets";
    EXPECT_EQ(enemy->AmmoMax, 7);
    EXPECT_EQ(parked->AmmoMax, 270);

    watchRewardedVideo(AdsController::kTransferMissiles);
    // The one missile of the reward makes a stock of 21. The rack takes all of it as reserve,
    // although 20 are already loaded, by the same rule as the gun.
    EXPECT_EQ(rack->AmmoMax, 21);
    EXPECT_EQ(gun->AmmoMax, 782);
}

TEST_F(Weapons, ShotsBeyondTheStockAfterARewardNeverDriveTheStockBelowZero) {
    // Stock and capacity are both 5, so the launcher starts with a full magazine and no reserve;
    // three shots then leave 2 rounds and a stock of 2.
    profile().SetBullets(5);
    WeaponLauncher* gun = Launcher("gun", {}, [](WeaponLauncher& l) {
        l._isPlayer = true;
        l.Minigun = true;
        l.Ammo = 5;
        l.FireRate = 0.001f;
        l.ReloadTime = 0.02f;
        l.OnActive = true;
    });
    Steps(1);
    for (int i = 0; i < 3; ++i) {
        gun->Shoot();
        Steps(1);
    }
    // A reward of 10 arrives: magazine 2 plus reserve 12 against a stock of 12.
    profile().SetBullets(12);
    // Called directly, so the refill is tested without the reward flow.
    gun->OnAddBullets();
    int fired = 0;
    for (int i = 0; i < 100; ++i) {
        const int before = gun->Ammo;
        gun->Shoot();
        fired += gun->Ammo < before ? 1 : 0;
        Steps(1);
        ASSERT_GE(profile().Bullets(), 0);
    }
    // The magazines hold 2, 5, 5 and 2 rounds in turn. The first 12 shots bring the stock down to
    // 0, and the last two must leave it there.
    EXPECT_EQ(fired, 14);
    EXPECT_EQ(profile().Bullets(), 0);
    EXPECT_EQ(gun->Ammo + gun->AmmoMax, 0);
}

// The flight school's jets: the scene's magazine and reserve are all the launcher has, whatever the
// profile holds, no shot comes off the profile's stock and a rewarded video does not reach them.
TEST_F(Weapons, ALauncherWithItsOwnStockNeitherReadsNorSpendsTheProfilesAndNoRewardReachesIt) {
    profile().SetBullets(3);
    WeaponLauncher* gun = Launcher("gun", {}, [](WeaponLauncher& l) {
        l._isPlayer = true;
        l.Minigun = true;
        l.OwnStock = true;
        l.Ammo = 10;
        l.AmmoMax = 5;
        l.FireRate = 0.001f;
        l.ReloadTime = 0.02f;
        l.OnActive = true;
    });
    Steps(1);
    EXPECT_EQ(gun->Ammo, 10) << "not cut down to the profile's 3";
    EXPECT_EQ(gun->AmmoMax, 5);
    int fired = 0;
    for (int i = 0; i < 60; ++i) {
        const int before = gun->Ammo;
        gun->Shoot();
        fired += gun->Ammo < before ? 1 : 0;
        Steps(1);
    }
    EXPECT_EQ(fired, 15);
    EXPECT_EQ(profile().Bullets(), 3);
    EXPECT_EQ(mission->bulletsCount, 0) << "the HUD's stock counter has nothing to redraw";

    Engine::PlayerPrefs::SetInt(AdsController::kGiveBullets, 1);
    AdsController::Instance()->CompleteMethod(true);
    EXPECT_EQ(profile().Bullets(), 503);
    EXPECT_EQ(gun->Ammo + gun->AmmoMax, 0);
}

TEST_F(Weapons, GuiPassDrawsTheSmoothedCrosshairAndBothMarkersOfTheLockedTarget) {
    Make("camera", {}, [](GameObject& g) {
        g.SetTag("MainCamera");
        g.AddComponent<Engine::Camera>();
    });
    auto crosshair = Engine::TextureLibrary::Get("crosshair");   // 64 x 64
    auto lockOn = Engine::TextureLibrary::Get("ring");
    auto locked = Engine::TextureLibrary::Get("circle");
    WeaponLauncher* rack = SeekerRack(*this, crosshair, lockOn, locked);
    w.Step(2.1);
    Target("Bandit", {0, 0, 412.7f});
    rack->crosshairPos = {};
    w.Frame();
    ASSERT_TRUE(rack->target);

    const auto& commands = Engine::GuiModule::Of(w.world()).commands();
    auto drawn = [&](const Engine::Texture2D* texture) {
        std::vector<Engine::Rect> rects;
        for (const auto& c : commands)
            if (c.texture == texture) rects.push_back(c.rect);
        return rects;
    };
    // The target sits on the view axis: the centre of a 1280 x 720 screen.
    const auto lockedRects = drawn(locked.get());
    const auto lockOnRects = drawn(lockOn.get());
    ASSERT_EQ(lockedRects.size(), 1u);
    ASSERT_EQ(lockOnRects.size(), 1u);
    EXPECT_NEAR(lockedRects[0].x, 640 - 32, 0.01);
    EXPECT_NEAR(lockedRects[0].y, 360 - 32, 0.01);
    EXPECT_NEAR(lockOnRects[0].x, 640 - 32, 0.01);

    const Engine::GuiDrawCommand* label = nullptr;
    for (const auto& c : commands)
        if (c.kind == Engine::GuiCommandKind::Label) label = &c;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Bandit 412m.");
    EXPECT_NEAR(label->rect.x, 680, 0.01);
    EXPECT_NEAR(label->rect.y, 360, 0.01);
    EXPECT_EQ(label->rect.width, 200);
    EXPECT_EQ(label->rect.height, 30);

    // One fifth of the way from the bottom-left corner toward the aim point, y flipped for the GUI.
    const auto crosshairRects = drawn(crosshair.get());
    ASSERT_EQ(crosshairRects.size(), 1u);
    EXPECT_NEAR(crosshairRects[0].x, 640 / 5.0 - 32, 0.01);
    EXPECT_NEAR(crosshairRects[0].y, (720 - 360 / 5.0) - 32, 0.01);
}

// The chase camera tagged as the main camera, above and behind; the cockpit camera at the launcher,
// off until the view is switched, as the player's view key does. Cameras render, so the GUI pass
// has the view on screen as its current camera.
TEST_F(Weapons, MarkersFollowTheViewOnScreenAndTheAimMarkerStartsOnTheAimPoint) {
    Engine::RenderModule::Of(w.world()).SetRendersCameras(true);
    Engine::Camera* chase = Camera("chase", {0, 5, -20});
    Engine::Camera* cockpit = Camera("cockpit", {0, 1, 0}, false);
    auto crosshair = Engine::TextureLibrary::Get("crosshair");   // 64 x 64
    auto locked = Engine::TextureLibrary::Get("circle");
    w.Step(2.1);   // the first lock waits out the lock delay
    GameObject* bandit = Target("Bandit", {0, 0, 300});
    WeaponLauncher* rack = SeekerRack(*this, crosshair, nullptr, locked);
    const auto& commands = Engine::GuiModule::Of(w.world()).commands();
    auto centreOf = [&](const Engine::Texture2D* texture) {
        for (const auto& c : commands)
            if (c.texture == texture) return c.rect.center();
        return Engine::Vector2{-1, -1};
    };
    auto guiPoint = [](Engine::Camera* view, Vector3 world) {
        const Vector3 s = view->WorldToScreenPoint(world);
        return Engine::Vector2{s.x, 720.0f - s.y};
    };
    auto near = [](Engine::Vector2 a, Engine::Vector2 b) { return (a - b).magnitude() < 0.6f; };

    Steps(1);   // one fixed step: the first aiming ray
    ASSERT_EQ(rack->target.get(), bandit);
    ASSERT_NEAR(rack->AimPoint.z, 298.0f, 1e-3f);
    EXPECT_TRUE(near(centreOf(crosshair.get()), guiPoint(chase, rack->AimPoint))) << "on the aim point at once";
    EXPECT_TRUE(near(centreOf(locked.get()), guiPoint(chase, bandit->transform().position())));

    chase->SetEnabled(false);
    cockpit->SetEnabled(true);
    w.Frame();
    EXPECT_EQ(rack->CurrentCamera.get(), cockpit);
    const Engine::Vector2 seen = guiPoint(cockpit, bandit->transform().position());
    EXPECT_TRUE(near(centreOf(locked.get()), seen));
    EXPECT_TRUE(near(centreOf(crosshair.get()), guiPoint(cockpit, rack->AimPoint)));
    const Engine::GuiDrawCommand* label = nullptr;
    for (const auto& c : commands)
        if (c.kind == Engine::GuiCommandKind::Label) label = &c;
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->rect.x, seen.x + 40, 0.6f);
    EXPECT_NEAR(label->rect.y, seen.y, 0.6f);
}

// The lock label is white on a dark outline (at least 4.5:1 whatever lies behind it) and large
// enough to read on a 720-pixel screen and on a phone's.
TEST_F(Weapons, TheLockLabelReadsOnSkyAndGround) {
    auto luminance = [](const Engine::Color& c) {
        auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    for (const int height : {720, 1080}) {
        Engine::DisplayModule::Of(w.world()).SetSize(height * 16 / 9, height);
        const Engine::GUIStyle style = WeaponLauncher::LabelStyle();
        const float text = luminance(style.textColor), outline = luminance(style.outlineColor);
        EXPECT_GE((std::max(text, outline) + 0.05f) / (std::min(text, outline) + 0.05f), 4.5f);
        EXPECT_GE(style.outlineColor.a, 0.8f);
        EXPECT_GE(style.fontSize, height / 40);
        EXPECT_GE(style.fontSize, 18);
    }
}

TEST_F(Weapons, AimingRayOfTheCurrentLauncherFindsWhatIsAheadButLooksPastItsOwnProjectiles) {
    WeaponLauncher* current = Launcher("current", {}, [](WeaponLauncher& l) {
        l.OnActive = true;
        l.ShowCrosshair = true;   // an aim on screen shows whatever the ray meets
        l.Missile = Bullet();
        l.MaxAimRange = 500;
    });
    WeaponLauncher* idle = Launcher("idle", {0, 0, 1}, [](WeaponLauncher& l) { l.Missile = Bullet(); });
    Steps(1);
    EXPECT_FALSE(current->AimObject);
    EXPECT_EQ(current->AimPoint, Vector3(0, 0, 500));

    GameObject* wall = Make("wall", {0, 0, 100}, [](GameObject& g) { g.AddComponent<Engine::BoxCollider>()->SetSize({10, 10, 1}); });
    Steps(1);
    EXPECT_EQ(current->AimObject.get(), wall);
    EXPECT_NEAR(current->AimPoint.z, 99.5f, 1e-3f);
    EXPECT_FALSE(idle->AimObject) << "a launcher that is not current casts no ray";

    // One of its own kind in between keeps the last aim.
    Make("round", {0, 0, 50}, [](GameObject& g) {
        g.SetTag("Bullet");
        g.AddComponent<Engine::SphereCollider>()->SetRadius(1.0f);
    });
    Steps(1);
    EXPECT_EQ(current->AimObject.get(), wall);
    EXPECT_NEAR(current->AimPoint.z, 99.5f, 1e-3f);
}

// An enemy's aim casts its ray only when a target could be on it, yet it is on a target exactly
// when an aim on screen at the same pose would be: targets in the open, behind cover, behind a
// round of the launcher's own kind (which keeps the last aim), and gone out of the sights.
TEST_F(Weapons, AnAimNotShownIsOnATargetExactlyWhenAShownOneWouldBe) {
    auto launcher = [&](const char* name, bool shown) {
        return Launcher(name, {}, [&](WeaponLauncher& l) {
            l.OnActive = true;
            l.ShowCrosshair = shown;
            l.Missile = Bullet();
            l.MaxAimRange = 300;
            l.TargetTag = MakeTagList({"Player"});
        });
    };
    WeaponLauncher* shown = launcher("shown", true);
    WeaponLauncher* enemy = launcher("enemy", false);
    std::vector<GameObject*> targets, cover;
    for (int i = 0; i < 3; ++i)
        targets.push_back(Make("target", {}, [](GameObject& g) {
            g.SetTag("Player");
            Body(g, 3.0f)->SetIsKinematic(true);
        }));
    for (int i = 0; i < 4; ++i)
        cover.push_back(Make("cover", {}, [](GameObject& g) { g.AddComponent<Engine::BoxCollider>()->SetSize({6, 6, 1}); }));
    for (int i = 0; i < 4; ++i)
        cover.push_back(Make("round", {}, [](GameObject& g) {
            g.SetTag("Bullet");
            g.AddComponent<Engine::SphereCollider>()->SetRadius(1.0f);
        }));

    // Cover ahead and no target near the line: the shown aim meets the cover, the enemy's nothing.
    for (size_t i = 0; i < targets.size(); ++i) targets[i]->transform().SetPosition({100.0f, 0.0f, 20.0f * static_cast<float>(i)});
    for (size_t i = 0; i < cover.size(); ++i) cover[i]->transform().SetPosition({-100.0f, 0.0f, 20.0f * static_cast<float>(i)});
    cover[0]->transform().SetPosition({0, 0, 50});
    Steps(1);
    EXPECT_EQ(shown->AimObject.get(), cover[0]);
    EXPECT_FALSE(enemy->AimObject);
    EXPECT_EQ(enemy->AimPoint, Vector3(0, 0, 300));

    Engine::RandomGenerator random(11);
    auto onTarget = [](const WeaponLauncher* l) -> GameObject* {
        GameObject* aimed = l->AimObject.get();
        return aimed && aimed->CompareTag("Player") ? aimed : nullptr;
    };
    int aimedAtTargets = 0;
    for (int step = 0; step < 1500; ++step) {
        // Everything moves a little each step; now and then it is all laid out anew.
        const bool anew = step % 25 == 0;
        for (GameObject* g : targets)
            g->transform().SetPosition(anew ? random.InsideUnitSphere() * 250.0f : g->transform().position() + random.InsideUnitSphere() * 2.0f);
        for (GameObject* g : cover)
            if (anew) g->transform().SetPositionAndRotation(random.InsideUnitSphere() * 150.0f, random.RotationUniform());
        // Aimed near one of the targets, with a little cover put on the line now and then.
        const Vector3 at = targets[static_cast<size_t>(random.Range(0, 3))]->transform().position();
        const Vector3 aim = at + random.InsideUnitSphere() * 8.0f;
        if (random.Value() < 0.2f)
            cover[static_cast<size_t>(random.Range(0, 8))]->transform().SetPosition(aim * random.Range(0.2f, 0.9f));
        const Quaternion rotation = Quaternion::LookRotation(aim, Vector3::up);
        shown->transform().SetRotation(rotation);
        enemy->transform().SetRotation(rotation);
        Steps(1);
        ASSERT_EQ(onTarget(enemy), onTarget(shown)) << "step " << step;
        aimedAtTargets += onTarget(shown) != nullptr;
    }
    EXPECT_GT(aimedAtTargets, 150);
}

TEST_F(Weapons, OnlyTheControllersCurrentLauncherIsActiveAndFires) {
    GameObject* jet = Make("jet", {}, [](GameObject& g) {
        // The mounts are created before the controller is added, which finds them among the
        // children and lists them in this order. The indexes used below depend on that.
        for (const char* name : {"gun", "rack"}) {
            GameObject* mount = g.world().CreateGameObject(name, &g.transform());
            auto* launcher = mount->AddComponent<WeaponLauncher>();
            launcher->Ammo = 10;
            launcher->FireRate = 0.001f;
        }
        auto* controller = g.AddComponent<WeaponController>();
        controller->TargetTag = MakeTagList({"Enemy"});
        controller->ShowCrosshair = true;
    });
    auto* controller = jet->GetComponent<WeaponController>();
    ASSERT_EQ(controller->WeaponLists.size(), 2u);
    WeaponLauncher* gun = controller->WeaponLists[0].get();
    WeaponLauncher* rack = controller->WeaponLists[1].get();
    EXPECT_EQ(gun->name(), "gun");
    // The controller's own settings reach its launchers: the tag list is already shared at this
    // point, and ShowCrosshair is checked after the first step.
    EXPECT_EQ(gun->TargetTag, controller->TargetTag);
    Steps(1);
    EXPECT_TRUE(gun->OnActive);
    EXPECT_FALSE(rack->OnActive);
    EXPECT_TRUE(rack->ShowCrosshair);

    // Selects the launcher and fires it in one call, so the active flag moves from the gun to the
    // rack along with the shot.
    controller->LaunchWeapon(1);
    Steps(1);
    EXPECT_EQ(rack->Ammo, 9);
    EXPECT_EQ(gun->Ammo, 10);
    EXPECT_TRUE(rack->OnActive);
    EXPECT_FALSE(gun->OnActive);
    EXPECT_EQ(controller->GetCurrentWeapon(), rack);

    controller->SwitchWeapon();
    // From index 1, the last of two, switching wraps around to 0.
    EXPECT_EQ(controller->CurrentWeapon, 0);
    controller->LaunchWeapon(5);   // out of range: nothing fires, nothing is active
    Steps(1);
    EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
    EXPECT_FALSE(gun->OnActive || rack->OnActive);
    // Still 10 and 9: neither the switch nor the index out of range has cost a round.
    EXPECT_EQ(gun->Ammo + rack->Ammo, 19);
}

} // namespace
} // namespace CombatTesting
