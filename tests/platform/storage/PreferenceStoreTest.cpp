/*
 * Runs one set of typed tests against both the in-memory and the SQLite preference store, so the
 * two must agree on reads, defaults, type changes, deletion and key order. The SQLite tests then
 * close and reopen the database to see what Save really put in the file, using a memory store as
 * the reference for the expected contents. The last tests cover the JSON dump and PlayerPrefs, a
 * static front that passes calls to whichever store is bound and needs unbinding before that store
 * dies.
 */
#include "platform/runtime/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/PrefsJson.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// --- both backends ------------------------------------------------------------------------------

struct MemoryBackend {
    // The folder goes unused, but the signature has to match SqliteBackend so that the fixture can
    // call Backend::Open(_folder) for either type.
    static std::unique_ptr<PreferenceStore> Open(const Testing::ScratchFolder&) { return CreateMemoryPreferenceStore(); }
};
struct SqliteBackend {
    static std::unique_ptr<PreferenceStore> Open(const Testing::ScratchFolder& folder) {
        return OpenSqlitePreferenceStore(folder / "prefs.sqlite3");
    }
};
// Gives the typed suites readable names in place of an index. Whatever is not MemoryBackend is
// called "Sqlite", so a third backend needs a branch of its own here.
struct BackendNames {
    template <class T>
    static std::string GetName(int) { return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite"; }
};

template <class Backend>
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Must stay above _store: members are initialised in order, so the folder exists when Open
    // receives it, and they are destroyed in reverse, so the store closes its file first.
    Testing::ScratchFolder _folder;
    std::unique_ptr<PreferenceStore> _store = Backend::Open(_folder);
};
using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreTest, Backends, BackendNames);

TYPED_TEST(PreferenceStoreTest, ReadsGiveTheWrittenValueOrTheDefault) {
    PreferenceStore& store = *this->_store;
    store.SetInt("coins", 1250);
    store.SetFloat("sensitivity", 0.75f);
    store.SetString("jet", "Falcon");

    EXPECT_EQ(store.GetInt("coins"), 1250);
    EXPECT_EQ(store.GetFloat("sensitivity"), 0.75f);
    EXPECT_EQ(store.GetString("jet"), "Falcon");

    // A key that was never written gives back the caller's default, or the getter's own when none
    // is passed.
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_EQ(store.GetString("missing"), "");

    // A read of another type never converts: 1250 is not 1250.0f, "Falcon" is not 0.
    EXPECT_EQ(store.GetFloat("coins", -1.0f), -1.0f);
    // The defaults differ both from the stored value and from zero, so neither a conversion (0.75f
    // to 0 or 1) nor a built-in 0 could pass for the default.
    EXPECT_EQ(store.GetString("coins", "x"), "x");
    EXPECT_EQ(store.GetInt("sensitivity", -1), -1);
    EXPECT_EQ(store.GetString("sensitivity", "x"), "x");
    EXPECT_EQ(store.GetInt("jet", -1), -1);
    EXPECT_EQ(store.GetFloat("jet", -1.0f), -1.0f);
}

TYPED_TEST(PreferenceStoreTest, WriteOfAnotherTypeReplacesTheEntry) {
    PreferenceStore& store = *this->_store;
    store.SetInt("level", 3);
    store.SetString("level", "three");
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetString("level"), "three");

    store.SetFloat("level", 3.5f);
    EXPECT_EQ(store.GetString("level", "gone"), "gone");
    EXPECT_EQ(store.GetFloat("level"), 3.5f);
    // Three writes of three types must leave one entry. A store that kept a separate table for
    // each type could pass the reads above and still list stale entries here.
    const std::vector<PrefEntry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Type(), PrefType::Float);
}

TYPED_TEST(PreferenceStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    PreferenceStore& store = *this->_store;
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c")) << "an empty string is still an entry";
    EXPECT_FALSE(store.HasKey("d"));

    store.DeleteKey("b");
    // Deleting an absent key must do nothing; the count of 2 below (a and c) shows that no other
    // entry went with it.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", 9.0f), 9.0f);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.Entries().size(), 2u);

    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.HasKey("a"));
    // The store has to stay usable after being cleared, and the cleared key can be written again.
    store.SetInt("a", 5);
    EXPECT_EQ(store.GetInt("a"), 5);
}

TYPED_TEST(PreferenceStoreTest, EntriesAreSortedByKeyBytes) {
    PreferenceStore& store = *this->_store;
    for (const char* key : {"zeta", "alpha2", "Beta", "alpha", "", "\xc3\xa9t\xc3\xa9"}) store.SetString(key, key);
    std::vector<std::string> keys;
    for (const PrefEntry& entry : store.Entries()) {
        keys.push_back(entry.key);
        // Each key was stored as its own value, so a listing that sorted keys apart from their
        // values would fail here.
        EXPECT_EQ(std::get<std::string>(entry.value), entry.key);
    }
    // Plain byte order, with no locale or case folding: 'B' (0x42) comes before 'a' (0x61), and
    // "alpha" before the longer "alpha2". The byte 0xc3 comes after 'z' (0x7a) only when bytes
    // compare as unsigned; as signed chars it would be negative and sort ahead of "Beta".
    EXPECT_EQ(keys, (std::vector<std::string>{"", "Beta", "alpha", "alpha2", "zeta", "\xc3\xa9t\xc3\xa9"}));
}

// --- the SQLite file ------------------------------------------------------------------------------

bool SameEntries(const std::vector<PrefEntry>& a, const std::vector<PrefEntry>& b) {
    auto same = [](const PrefEntry& x, const PrefEntry& y) {
        // With the types known to be equal, the std::get<float> calls below cannot throw.
        if (x.key != y.key || x.Type() != y.Type()) return false;
        if (x.Type() != PrefType::Float) return x.value == y.value;
        // Floats are compared by their bits, because == would call a NaN different from itself and
        // -0.0f equal to 0.0f.
        return std::bit_cast<uint32_t>(std::get<float>(x.value)) == std::bit_cast<uint32_t>(std::get<float>(y.value));
    };
    // The sizes are compared first since this form of std::equal reads as many elements from b as
    // a has, and would run past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

// Text for the failure message. Floats are shown as their bits, as SameEntries compares them, so
// -0.0f appears as 0x80000000 and cannot be mistaken for 0.0f.
std::string Describe(const std::vector<PrefEntry>& entries) {
    std::string text;
    for (const PrefEntry& entry : entries) {
        text += entry.key + ":" + PrefTypeName(entry.Type()) + "=";
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                text += fmt::format("{:#010x}", std::bit_cast<uint32_t>(v));
            else text += fmt::format("{}", v);
        }, entry.value);
        text += " ";
    }
    return text;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // Reads _file at the time of the call, so a test may point it elsewhere before its first Open.
    std::unique_ptr<PreferenceStore> Open() { return OpenSqlitePreferenceStore(_file); }

    Testing::ScratchFolder _folder;
    std::filesystem::path _file = _folder / "prefs.sqlite3";
};

TEST_F(SqlitePreferenceStoreTest, ReopenGivesBackEverySavedValueBitForBit) {
    // None of these folders exists yet. SQLite does not create parent folders, so opening the
    // store has to.
    _file = _folder / "not" / "yet" / "there" / "prefs.sqlite3";
    // Values that are easily damaged on the way through a database: a negative zero can lose its
    // sign, a denormal can become 0, and SQLite turns a NaN bound as a REAL into NULL. The last
    // literal is 2^24 + 1, which float cannot hold, so 16777216 is what gets stored.
    constexpr float kFloats[] = {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(), 16777217.0f};
    constexpr int32_t kInts[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // Quotes and SQL text must come back as plain data. The explicit length 10 (3 + 1 + 6) keeps
    // the embedded nul, where a bare literal would end at "nul".
    const std::string kStrings[] = {"", "Falcon", "it's \"quoted\"", "'); DROP TABLE prefs; --",
                                    std::string("nul\0inside", 10), "\xe2\x9c\x88 \xd0\xbb\xd0\xb5\xd1\x82"};
    {
        auto store = Open();
        for (size_t i = 0; i < std::size(kFloats); ++i) store->SetFloat(fmt::format("float {}", i), kFloats[i]);
        for (size_t i = 0; i < std::size(kInts); ++i) store->SetInt(fmt::format("int {}", i), kInts[i]);
        for (size_t i = 0; i < std::size(kStrings); ++i) store->SetString(fmt::format("text {}", i), kStrings[i]);
        store->SetInt("deleted later", 1);
        store->SetInt("retyped", 1);
        ASSERT_TRUE(store->Save());
        // Both keys are already in the file from the first Save, so the second has to remove one
        // row and change the type of another, not just add rows.
        store->DeleteKey("deleted later");
        store->SetString("retyped", "now text");
        store->SetString(std::string("key\0with nul", 12), "k");
        ASSERT_TRUE(store->Save());
    }
    ASSERT_TRUE(std::filesystem::exists(_file));
    // The reference receives only the final state: no "deleted later", and "retyped" as text. Both
    // stores list their entries sorted by key, so the lists can be compared pair by pair.
    auto expected = CreateMemoryPreferenceStore();
    for (size_t i = 0; i < std::size(kFloats); ++i) expected->SetFloat(fmt::format("float {}", i), kFloats[i]);
    for (size_t i = 0; i < std::size(kInts); ++i) expected->SetInt(fmt::format("int {}", i), kInts[i]);
    for (size_t i = 0; i < std::size(kStrings); ++i) expected->SetString(fmt::format("text {}", i), kStrings[i]);
    expected->SetString("retyped", "now text");
    expected->SetString(std::string("key\0with nul", 12), "k");

    auto reopened = Open();
    EXPECT_TRUE(SameEntries(reopened->Entries(), expected->Entries()))
        << "got      " << Describe(reopened->Entries()) << "\nexpected " << Describe(expected->Entries());
}

TEST_F(SqlitePreferenceStoreTest, ChangesNotSavedAreNotInTheFile) {
    {
        auto store = Open();
        store->SetInt("coins", 100);
        store->SetInt("level", 4);
        ASSERT_TRUE(store->Save());
        // One change of each kind, an overwrite, a deletion and a new key, and then the store is
        // destroyed without Save. Its destructor must not write them out.
        store->SetInt("coins", 999);
        store->DeleteKey("level");
        store->SetString("unsaved", "x");
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("coins"), 100);
        EXPECT_EQ(store->GetInt("level"), 4);
        EXPECT_FALSE(store->HasKey("unsaved"));
        store->DeleteAll();
    }
    auto store = Open();
    EXPECT_EQ(store->Entries().size(), 2u) << "an unsaved DeleteAll must not reach the file either";
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllAndLaterWritesLandInOneSave) {
    {
        auto store = Open();
        store->SetInt("old", 1);
        ASSERT_TRUE(store->Save());
        // Both changes wait for the same Save, which has to apply the clearing before the write;
        // the other way round "new" would be lost as well.
        store->DeleteAll();
        store->SetInt("new", 2);
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetInt("new"), 2);
}

TEST_F(SqlitePreferenceStoreTest, FailedSaveLogsAndKeepsTheChangesForTheNextSave) {
    auto store = Open();
    store->SetInt("old", 1);
    ASSERT_TRUE(store->Save());

    // Another connection holding the write lock makes the commit fail once its busy wait runs out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, whereas a plain BEGIN would take none until its
    // first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->DeleteAll();
    store->SetInt("coins", 2);
    store->SetString("jet", "Falcon");
    // The sink is attached around Save alone, so the single line counted below comes from the
    // failed save.
    auto capture = std::make_shared<LogCapture>();
    Debug::AddSink(capture);
    const bool saved = store->Save();
    Debug::RemoveSink(capture);
    EXPECT_FALSE(saved);
    EXPECT_EQ(capture->Lines().size(), 1u);
    EXPECT_TRUE(capture->Contains("save failed"));
    // Releases the write lock; while it is held, the next Save would fail too.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store->SetInt("coins", 3);  // newer than the failed batch: must win over it
    EXPECT_TRUE(store->Save());
    store.reset();
    store = Open();
    // The missing "old" shows that the failed DeleteAll was kept, "jet" that an untouched write of
    // the failed batch was, and 3 instead of 2 that the later write replaced the earlier one.
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(store->GetString("jet"), "Falcon");
}

// --- dump and facade ------------------------------------------------------------------------------

TEST(PrefsJsonTest, DumpListsEveryEntrySortedWithItsTypeAndValue) {
    auto store = CreateMemoryPreferenceStore();
    store->SetString("zz", "say \"hi\"");
    store->SetInt("coins", -5);
    store->SetFloat("speed", 0.1f);
    // JSON has no number for infinity, so the dump is expected to write it as the string "-inf".
    store->SetFloat("broken", -std::numeric_limits<float>::infinity());
    // The byte 0xff is never valid UTF-8, and nlohmann's dump() throws on it by default. The dump
    // must put U+FFFD in its place instead.
    store->SetString("bytes", "\xff");

    const std::string text = DumpPreferencesJson(*store);
    // Widened to double, 0.1f would print as 0.10000000149011612; the line break straight after
    // 0.1 in the search text rules that out.
    EXPECT_NE(text.find("\"value\": 0.1\n"), std::string::npos) << "a float prints in its shortest form:\n" << text;
    EXPECT_NE(text.find("\n  {"), std::string::npos) << "pretty-printed:\n" << text;
    const nlohmann::json dump = nlohmann::json::parse(text);
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"key": "broken", "type": "float", "value": "-inf"},
        {"key": "bytes", "type": "string", "value": "\ufffd"},
        {"key": "coins", "type": "int", "value": -5},
        {"key": "speed", "type": "float", "value": 0.1},
        {"key": "zz", "type": "string", "value": "say \"hi\""}])");
    EXPECT_EQ(dump, expected) << text;
    // Index 3 is "speed" in key order. Narrowing the parsed double 0.1 must give the original
    // float, so the short form loses nothing.
    EXPECT_EQ(static_cast<float>(dump[3]["value"].get<double>()), 0.1f);
    EXPECT_EQ(DumpPreferencesJson(*CreateMemoryPreferenceStore()), "[]");
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::AddSink(_capture); }
    void TearDown() override {
        // The binding is static and the stores are locals of the test bodies, already destroyed by
        // now, so a binding left in place would dangle into the next test.
        PlayerPrefs::Bind(nullptr);
        Debug::RemoveSink(_capture);
    }
    std::shared_ptr<LogCapture> _capture = std::make_shared<LogCapture>();
};

TEST_F(PlayerPrefsTest, ForwardsEveryCallToTheBoundStore) {
    auto store = CreateMemoryPreferenceStore();
    PlayerPrefs::Bind(store.get());
    EXPECT_EQ(PlayerPrefs::Store(), store.get());
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::SetFloat("speed", 1.5f);
    PlayerPrefs::SetString("jet", "Falcon");
    EXPECT_EQ(store->GetInt("coins"), 40);
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);
    EXPECT_EQ(store->GetString("jet"), "Falcon");

    // The other direction: written straight to the store and read through PlayerPrefs, which shows
    // that it holds no copy of its own.
    store->SetInt("level", 7);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("jet"), "Falcon");
    EXPECT_EQ(PlayerPrefs::GetInt("jet", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(_capture->Lines().empty());
}

TEST_F(PlayerPrefsTest, WithNoStoreReadsGiveDefaultsAndWritesAreDroppedWithOneWarning) {
    PlayerPrefs::Bind(nullptr);
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetFloat("speed", 1.0f);
    PlayerPrefs::SetString("jet", "Falcon");
    PlayerPrefs::DeleteKey("coins");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("speed", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("jet", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // Five dropped writes, a failed Save and four reads share this one line.
    ASSERT_EQ(_capture->Lines().size(), 1u);
    EXPECT_TRUE(_capture->Contains("no preference store"));

    // Each time the store goes away again, the first dropped write is reported again.
    auto store = CreateMemoryPreferenceStore();
    // Binding a store arms the warning again, so the next dropped write adds a second line. The
    // store is still alive but unbound, and must not receive that write.
    PlayerPrefs::Bind(store.get());
    PlayerPrefs::Bind(nullptr);
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_EQ(_capture->Lines().size(), 2u);
    EXPECT_FALSE(store->HasKey("coins"));
}

} // namespace
} // namespace Engine
