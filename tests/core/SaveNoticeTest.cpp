/*
 * Checks that SaveNotice draws its label while the preference store cannot write and stops once a
 * save succeeds. A fault-injecting file system makes the folder read-only, and the tests count
 * matching labels among the GUI commands after a frame. A frame must run between a change and the
 * count, because the commands are produced by drawing.
 */
#include "core/SaveNotice.h"

#include "platform/gui/GuiModule.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/FaultVfs.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Returns a count rather than a yes or no, so a notice drawn twice in a frame fails too.
int NoticesDrawn(Engine::World& world) {
    int count = 0;
    for (const Engine::GuiDrawCommand& c : Engine::GuiModule::Of(world).commands())
        count += c.kind == Engine::GuiCommandKind::Label && c.text == SaveNotice::kText;
    return count;
}

TEST(SaveNotice, ShowsWhileTheSaveCannotBeWrittenAndGoesOnceASaveWorks) {
    Engine::Testing::ScratchFolder folder;
    Engine::Testing::FaultVfs faults;
    // Set before opening, so the store starts out as NotSaving yet can still be handed to a world.
    faults.readOnlyFolder = true;
    Engine::PrefOpenOptions options;
    options.vfs = Engine::Testing::FaultVfs::kName;
    // No wait between retries, so the Save right after the fault is lifted can succeed.
    options.retryIntervalMs = 0;
    Engine::PrefOpenResult opened = Engine::OpenSqlitePreferences(folder / "prefs.sqlite3", options);
    ASSERT_EQ(opened.status, Engine::PrefOpenStatus::NotSaving) << opened.message;
    {
        Engine::Testing::TestWorld w(1, Engine::Testing::TestWorld::Platform::Headless, std::move(opened.store));
        w->CreateGameObject("Diagnostics")->AddComponent<SaveNotice>();
        w.Frame();
        EXPECT_EQ(NoticesDrawn(w.world()), 1);

        Engine::PlayerPrefs::SetInt("Score", 100);
        EXPECT_FALSE(Engine::PlayerPrefs::Save());
        w.Frame();
        EXPECT_EQ(NoticesDrawn(w.world()), 1) << "still not kept";

        faults.readOnlyFolder = false;
        EXPECT_TRUE(Engine::PlayerPrefs::Save());
        w.Frame();
        EXPECT_EQ(NoticesDrawn(w.world()), 0);
    }
}

TEST(SaveNotice, DrawsNothingWhileSavesWork) {
    Engine::Testing::TestWorld w;
    w->CreateGameObject("Diagnostics")->AddComponent<SaveNotice>();
    Engine::PlayerPrefs::SetInt("Score", 1);
    Engine::PlayerPrefs::Save();
    w.Frame();
    EXPECT_EQ(NoticesDrawn(w.world()), 0);
}

} // namespace
