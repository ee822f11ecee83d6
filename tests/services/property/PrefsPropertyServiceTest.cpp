/*
 * Checks how typed settings are kept as preference entries: integers and bools as ints, floats as
 * floats, date-times as the decimal text of their binary form. The fixture owns a store and binds
 * PlayerPrefs to it; the service works through that binding, while the tests write and inspect
 * entries in the store directly. A store has to be bound before the service is called, and binding
 * another one mid-test moves the same service to it.
 */
#include "services/property/PrefsPropertyService.h"

#include "platform/runtime/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "services/property/FormatError.h"
#include "services/property/DateTimeTesting.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <variant>

namespace Services::Property {
namespace {

using Key = IPropertyService::Key;
using Testing::TimeZoneScope;

// Binds PlayerPrefs to a store of the test's for the test's lifetime.
class PrefsPropertyServiceTest : public ::testing::Test {
protected:
    // PlayerPrefs gets a bare pointer, so the fixture keeps ownership and the store has to stay
    // alive as long as it is in use there.
    void Use(std::unique_ptr<Engine::PreferenceStore> store) {
        _store = std::move(store);
        Engine::PlayerPrefs::Bind(_store.get());
    }
    void SetUp() override { Use(Engine::CreateMemoryPreferenceStore()); }
    // Unbinds before the fixture's members are destroyed, so PlayerPrefs is not left pointing at a
    // store that is gone.
    void TearDown() override { Engine::PlayerPrefs::Bind(nullptr); }

    Engine::PreferenceStore& store() { return *_store; }
    std::unique_ptr<Engine::PreferenceStore> _store;
    PrefsPropertyService service;
};

TEST_F(PrefsPropertyServiceTest, EmptyStoreAnswersTheCallersDefaultsAndWritesNothing) {
    EXPECT_EQ(service.GetInt(Key::Level, 1), 1);
    EXPECT_FALSE(service.GetBool(Key::SoundEnabled, false));
    EXPECT_TRUE(service.GetBool(Key::GyroEnabled, true));
    EXPECT_EQ(service.GetFloat(Key::Sensitivity, 1.0f), 1.0f);
    EXPECT_EQ(service.GetDateTime(Key::NextShowingAdsDateTime, std::nullopt), std::nullopt);
    const DateTime fallback(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(service.GetDateTime(Key::NextShowingAdsDateTime, fallback), fallback);
    EXPECT_FALSE(service.HasKey(Key::Level));
    // A default is only an answer; saving it would make it look like the player's own choice.
    EXPECT_TRUE(store().Entries().empty());
}

TEST_F(PrefsPropertyServiceTest, AStoredFloatTheGameCannotUseGivesTheDefaultWithOneLogLine) {
    // The last case stores an int under a float key: it counts as unusable and is not read as 3.0.
    const struct {
        const char* name;
        std::function<void(Engine::PreferenceStore&)> store;
    } cases[] = {
        {"NaN", [](auto& s) { s.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN()); }},
        {"Infinity", [](auto& s) { s.SetFloat("Speed", std::numeric_limits<float>::infinity()); }},
        {"MinusInfinity", [](auto& s) { s.SetFloat("Speed", -std::numeric_limits<float>::infinity()); }},
        {"AnIntEntry", [](auto& s) { s.SetInt("Speed", 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Use(Engine::CreateMemoryPreferenceStore());
        c.store(store());
        // Attached after the bad entry is stored, so the one line counted comes from the two
        // reads. Each case expects its own line although service and key stay the same.
        auto capture = std::make_shared<Engine::LogCapture>();
        Engine::Debug::AddSink(capture);
        EXPECT_EQ(service.GetFloat(Key::Speed, 90.0f), 90.0f);
        EXPECT_EQ(service.GetFloat(Key::Speed, 90.0f), 90.0f) << "read again, said once";
        Engine::Debug::RemoveSink(capture);
        ASSERT_EQ(capture->Lines().size(), 1u);
        EXPECT_NE(capture->Lines()[0].find("Speed"), std::string::npos) << capture->Lines()[0];
    }
    store().SetFloat("Speed", -0.5f);
    EXPECT_EQ(service.GetFloat(Key::Speed, 90.0f), -0.5f) << "a finite number is the player's, whatever it is";
}

TEST_F(PrefsPropertyServiceTest, KeysAreStoredUnderTheirNamesInTheirStoredForms) {
    service.Set(Key::GyroEnabled, true);
    service.Set(Key::SoundEnabled, false);
    service.Set(Key::Sensitivity, 0.35f);
    service.Set(Key::Diamonds, -7);
    service.Set(Key::NextShowingAdsDateTime, DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc));

    // The default of -1 tells a missing entry from a stored 0 or 1.
    EXPECT_EQ(store().GetInt("GyroEnabled", -1), 1);
    EXPECT_EQ(store().GetInt("SoundEnabled", -1), 0);
    EXPECT_EQ(store().GetFloat("Sensitivity"), 0.35f);
    EXPECT_EQ(store().GetInt("Diamonds"), -7);
    // 2^62 is 4611686018427387904; the remaining 638501616000000000 are the ticks of the date.
    EXPECT_EQ(store().GetString("NextShowingAdsDateTime"), "5250187634427387904");   // 2024-05-01 12:00 UTC, kind bits 01
    for (const auto& entry : store().Entries())
        EXPECT_EQ(entry.Type(), entry.key == "Sensitivity"              ? Engine::PrefType::Float
                                : entry.key == "NextShowingAdsDateTime" ? Engine::PrefType::String
                                                                        : Engine::PrefType::Int)
            << entry.key;

    // The save's key texts and numbers: a rename here would orphan every player's saved value.
    const std::pair<Key, const char*> names[] = {
        {Key::NextShowingAdsDateTime, "NextShowingAdsDateTime"}, {Key::Diamonds, "Diamonds"}, {Key::Score, "Score"},
        {Key::Missiles, "Missiles"}, {Key::Bullets, "Bullets"}, {Key::Level, "Level"}, {Key::LevelUnlock, "LevelUnlock"},
        {Key::RateUs, "RateUs"}, {Key::Control, "Control"}, {Key::SwordSelected, "SwordSelected"},
        {Key::Sword1Unlock, "Sword1Unlock"}, {Key::Sword2Unlock, "Sword2Unlock"}, {Key::GyroEnabled, "GyroEnabled"},
        {Key::Sensitivity, "Sensitivity"}, {Key::SoundEnabled, "SoundEnabled"}, {Key::Speed, "Speed"}};
    // The table follows the enum's order, so the expected numbers run 0, 3, 4 and on to 17 for
    // Speed.
    int expectedNumber = 0;
    for (const auto& [key, text] : names) {
        EXPECT_EQ(IPropertyService::KeyName(key), text);
        EXPECT_EQ(static_cast<int>(key), expectedNumber) << text;
        expectedNumber += expectedNumber == 0 ? 3 : 1;   // 1 and 2 are retired
    }
}

TEST_F(PrefsPropertyServiceTest, BoolReadsTrueOnlyForExactlyOne) {
    const std::pair<int32_t, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        store().SetInt("GyroEnabled", stored);
        // The default passed is the opposite of the expected answer, so falling back to it would
        // fail: a stored 2 has to read as false even though the default is true.
        EXPECT_EQ(service.GetBool(Key::GyroEnabled, !expected), expected) << stored;
    }
}

TEST_F(PrefsPropertyServiceTest, DeleteKeyRemovesTheEntry) {
    service.Set(Key::Score, 250);
    service.DeleteKey(Key::Score);
    EXPECT_FALSE(service.HasKey(Key::Score));
    EXPECT_EQ(service.GetInt(Key::Score, 0), 0);
}

TEST_F(PrefsPropertyServiceTest, LocalDateTimeRoundTripsToTheTickAsNegativeDecimalText) {
    TimeZoneScope zone(Testing::kCentralEurope);
    const DateTime stamp = DateTime::Now().AddMinutes(1);
    service.Set(Key::NextShowingAdsDateTime, stamp);
    const std::string text = store().GetString("NextShowingAdsDateTime");
    ASSERT_FALSE(text.empty());
    // The local kind sets the top bit of the binary form, which makes the number negative and puts
    // the minus sign in the text.
    EXPECT_EQ(text.front(), '-');
    EXPECT_EQ(text, std::to_string(stamp.ToBinary()));
    EXPECT_EQ(service.GetDateTime(Key::NextShowingAdsDateTime, std::nullopt), stamp);
}

TEST_F(PrefsPropertyServiceTest, MalformedDateTimeTextIsAFormatErrorAndStaysStored) {
    // Parsing is stricter than strtoll, which would take "+5" and " 5". The last two texts are
    // well-formed numbers that fail only when decoded as a date-time.
    const char* malformed[] = {
        "", "abc", "12x", "+5", " 5", "5 ", "0x10", "1.5",
        "9223372036854775808",    // one past the largest 64-bit number
        "-1",                     // kind bits 3
        "3155378976000000000",    // unspecified ticks one past 9999-12-31
    };
    for (const char* text : malformed) {
        store().SetString("NextShowingAdsDateTime", text);
        // Only a missing throw reaches ADD_FAILURE; a different exception type escapes the catch
        // and fails the test through gtest.
        try {
            service.GetDateTime(Key::NextShowingAdsDateTime, std::nullopt);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("NextShowingAdsDateTime"), std::string::npos) << e.what();
        }
        // The default is a marker, so an entry removed by the failed read cannot pass for a kept
        // one.
        EXPECT_EQ(store().GetString("NextShowingAdsDateTime", "<gone>"), text);
    }
}

TEST_F(PrefsPropertyServiceTest, EverySetIsDurableAtOnceAndDeleteKeyWaitsForTheNextSave) {
    Engine::Testing::ScratchFolder folder;
    const auto file = folder / "prefs.sqlite3";
    Use(Engine::OpenSqlitePreferenceStore(file));
    // Opens a second store on the same file, so the answer comes from what was saved and not from
    // the first store's memory.
    auto reopened = [&] { return Engine::OpenSqlitePreferenceStore(file); };

    service.Set(Key::Sensitivity, 0.35f);
    EXPECT_EQ(reopened()->GetFloat("Sensitivity"), 0.35f);
    service.Set(Key::Level, 5);
    service.Set(Key::SoundEnabled, true);
    service.Set(Key::NextShowingAdsDateTime, DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Local));
    {
        auto other = reopened();
        EXPECT_EQ(other->GetInt("Level"), 5);
        EXPECT_EQ(other->GetInt("SoundEnabled"), 1);
        EXPECT_TRUE(other->HasKey("NextShowingAdsDateTime"));
    }

    service.DeleteKey(Key::Level);
    EXPECT_FALSE(service.HasKey(Key::Level));
    EXPECT_TRUE(reopened()->HasKey("Level"));   // not saved by the delete itself
    // Setting an unrelated key saves the pending delete of Level along with it.
    service.Set(Key::Score, 10);
    EXPECT_FALSE(reopened()->HasKey("Level"));

    // A restart: a new store on the same file answers what was written.
    Use(reopened());
    EXPECT_EQ(service.GetFloat(Key::Sensitivity, 1.0f), 0.35f);
    EXPECT_TRUE(service.GetBool(Key::SoundEnabled, false));
    // Without the saved delete this would give 5.
    EXPECT_EQ(service.GetInt(Key::Level, 1), 1);
    // The zone is the same at writing and reading, so the local value comes back unchanged.
    EXPECT_EQ(service.GetDateTime(Key::NextShowingAdsDateTime, std::nullopt),
              DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Local));
}

} // namespace
} // namespace Services::Property
