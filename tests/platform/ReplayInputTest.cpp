// Recorded input: the input module lets a recorder hear every poll, a tape keeps the polls with the
// frames' lengths compactly and exactly, and played back through ReplayInput from the same clock and
// random state, a run sees the same input, time and random numbers frame for frame.

#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/ReplayFile.h"
#include "platform/input/ReplayInput.h"
#include "platform/math/Random.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// What a frame of a run sees: the keys, a finger, an axis, the time and a random draw.
std::string Seen(World& world) {
    InputModule& input = *world.GetModule<InputModule>();
    std::string seen = fmt::format("t={:.6f} steps={} down={} held={} touches={} h={:.4f} r={}", world.time(), world.fixedTime(),
                                   input.KeyDown(KeyCode::Space), input.Key(KeyCode::Space), input.touches().size(),
                                   input.Axis("Horizontal"), world.random().Range(0, 1000000));
    return seen;
}

TEST(ReplayInput, ARecordedRunPlaysBackFrameForFrame) {
    Testing::TestWorld recording(7);
    recording.Frames(5);   // some run before the recording begins
    InputTape tape;
    const World::ClockState clock = recording->clockState();
    const RandomGenerator::State random = recording->random().state();
    InputModule& module = *recording->GetModule<InputModule>();
    module.onPoll = [&](const InputPoll& poll) { tape.frames.push_back({recording->unscaledDeltaTime(), poll}); };
    std::vector<std::string> seen;
    const double lengths[] = {1.0 / 60, 1.0 / 30, 0.013, 1.0 / 60, 0.05, 1.0 / 60, 1.0 / 60, 0.021};
    for (int i = 0; i < 8; ++i) {
        if (i == 1) recording.input().TapKey(KeyCode::Space);
        if (i == 3) recording.input().TouchDown(0, {100, 200});
        if (i == 4) recording.input().SetAxis("Horizontal", 0.3125f + 0.001f * static_cast<float>(i));
        if (i == 6) recording.input().TouchUp(0);
        recording.Frame(lengths[i]);
        seen.push_back(Seen(recording.world()));
    }
    module.onPoll = nullptr;

    // Through the file format and back.
    ReplayFile file;
    file.clock = clock;
    file.random = random;
    file.tape = tape;
    const ReplayRead read = ReplayFile::Decode(file.Encode());
    ASSERT_TRUE(read.file) << read.why;

    Testing::TestWorld playing(99);   // another seed, another history: the start is put back
    playing.Frames(2);
    auto played = std::make_shared<const InputTape>(read.file->tape);
    auto* backend = new ReplayInput(played);
    InputModule& input = *playing->GetModule<InputModule>();
    input.ReplaceBackend(std::unique_ptr<InputBackend>(backend));
    input.Forget();
    playing->frameLength = [backend](double) { return backend->nextSeconds(); };
    playing->random().SetState(read.file->random);
    playing->RestoreClock(read.file->clock);
    for (size_t i = 0; i < seen.size(); ++i) {
        playing.Frame(1.0);   // the runner's length is overruled by the recorded one
        EXPECT_EQ(Seen(playing.world()), seen[i]) << "frame " << i;
    }
    EXPECT_TRUE(backend->finished());
}

TEST(ReplayInput, ATapeKeepsEveryFieldExactlyAndRunsOfSameFramesCostAlmostNothing) {
    InputTape tape;
    InputTape::Frame f;
    f.seconds = 1.0 / 60;
    f.poll.state.accelerometerPresent = true;
    f.poll.state.acceleration = {0.1f, -0.2f, -0.97f};
    f.poll.state.axes["Horizontal"] = 0.25f;
    f.poll.state.controlAxes["Mouse X"] = 0.25f;
    f.poll.state.controlAxes["Mouse Y"] = -1.0f;
    f.poll.state.lastPadDown = GamepadButton::Y;
    for (int i = 0; i < 1000; ++i) tape.frames.push_back(f);
    InputEvent e;
    e.kind = InputEvent::Kind::TouchMove;
    e.id = 3;
    e.position = {12.5f, 700.25f};
    e.name = "finger";
    tape.frames[500].poll.events.push_back(e);
    tape.frames[501].poll.state.axes["Horizontal"] = 0.2500001f;
    const std::string bytes = tape.Encode();
    EXPECT_LT(bytes.size(), 400u);   // the first frame whole, then three changes and two repeat counts
    std::string error;
    const auto back = InputTape::Decode(bytes, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->frames.size(), 1000u);
    EXPECT_EQ(back->frames[500].poll.events.at(0).position.y, 700.25f);
    EXPECT_EQ(back->frames[500].poll.events.at(0).name, "finger");
    EXPECT_EQ(back->frames[501].poll.state.axes.at("Horizontal"), 0.2500001f);
    EXPECT_EQ(back->frames[999].poll.state.controlAxes.at("Mouse Y"), -1.0f);
    EXPECT_EQ(back->frames[999].poll.state.lastPadDown, GamepadButton::Y);
    EXPECT_EQ(back->frames[2].poll.state.acceleration.z, -0.97f);

    for (size_t cut : {size_t{1}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(InputTape::Decode(std::string_view(bytes).substr(0, cut), error)) << "cut at " << cut;
    EXPECT_FALSE(InputTape::Decode("\x07garbage", error));
}

} // namespace
