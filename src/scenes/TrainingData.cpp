/*
 * Reads the flight training from a data file, checks each field and turns it into a Training.
 * Control runs from Shipped through Load to Parse, which calls small readers for the start point,
 * the spoken lines and the steps. Those readers report a bad value by throwing, and Parse alone
 * catches it and turns it into an error text, so a caller gets either a complete training or none.
 * The remaining functions derive names, voice ids and one-line descriptions from the parsed
 * result.
 */
#include "scenes/TrainingData.h"

#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/DataValue.h"
#include "scenes/DataFieldReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

using Engine::DataValue;

namespace {

// The training's start lies over the plain of the environment it is flown in (see MissionEnvironment.h).
constexpr float kStartHalfSize = 3000.0f;
constexpr float kStartLow = 150.0f, kStartHigh = 2000.0f;
// The seeker locks within 600 units (JetTemplates); a missile drone must be put inside that.
constexpr float kMissileDroneReach = 580.0f;

// Serves both directions: KindOf goes from text to kind, KindName from kind to text. A new kind
// needs a row here as well as a case in ReadStep and in Summary.
struct TrainingKindName {
    TrainingStepKind kind;
    const char* name;
};
constexpr TrainingKindName kTrainingKinds[] = {{TrainingStepKind::Steer, "steer"},     {TrainingStepKind::Climb, "climb"},
                                               {TrainingStepKind::Waypoint, "waypoint"}, {TrainingStepKind::Gun, "gun"},
                                               {TrainingStepKind::Missile, "missile"}, {TrainingStepKind::View, "view"},
                                               {TrainingStepKind::Pause, "pause"}};

// [x, y, z] over the plain of the training's world.
Engine::Vector3 StartPoint(const DataFieldReader& r, std::string_view name) {
    const Engine::Vector3 p = r.Triple(name);
    // The area is twice as long in z as in x, and its edges count as inside: [3000, 500, -6000] is
    // accepted, while an x of 3001 is refused.
    if (std::abs(p.x) > kStartHalfSize || std::abs(p.z) > 2.0f * kStartHalfSize)
        r.Fail(name, fmt::format("x must lie within ±{} and z within ±{}, not [{}, {}, {}]", kStartHalfSize, 2.0f * kStartHalfSize,
                               p.x, p.y, p.z));
    if (p.y < kStartLow || p.y > kStartHigh)
        r.Fail(name, fmt::format("height must be from {} to {}, not {}", kStartLow, kStartHigh, p.y));
    return p;
}

// {"voice": id, "text": words}; `voiceName` and `textName` name the fields.
TrainingLine VoiceLine(const DataFieldReader& r, std::string_view voiceName, std::string_view textName) {
    TrainingLine line{r.Text(voiceName), r.Text(textName)};
    // Explicit ranges keep the test independent of the locale. "turn-2" passes; "Turn_2" fails on
    // the capital and on the underscore.
    const bool plain = std::all_of(line.voice.begin(), line.voice.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
    if (!plain || line.voice.size() > 64)
        r.Fail(voiceName, fmt::format("\"{}\" is not a voice id (up to 64 lower-case letters, digits and '-')", line.voice));
    return line;
}

// For objects that hold nothing but a line. Steps call VoiceLine directly, because their line sits
// among other fields that OnlyFields would refuse here.
TrainingLine ReadLine(const DataFieldReader& r) {
    r.OnlyFields({"voice", "text"});
    return VoiceLine(r, "voice", "text");
}

// Collects the known names while searching, so that a failed search can list them all in its
// message.
TrainingStepKind KindOf(const DataFieldReader& r) {
    const DataValue& v = r.Get("kind");
    std::string names;
    for (const auto& k : kTrainingKinds) {
        if (v.isText() && v.AsText() == k.name) return k.kind;
        names += (names.empty() ? "\"" : ", \"") + std::string(k.name) + "\"";
    }
    // Quotes the value if it is text and otherwise names its type. Fail throws, which is why no
    // return follows.
    r.Fail("kind", fmt::format("{} is not one of {}", v.isText() ? "\"" + v.AsText() + "\"" : DataValue::TypeName(v.type()), names));
}

// Where a waypoint or a drone goes, ahead of and above the jet as the step begins.
void ReadPlace(const DataFieldReader& r, TrainingStep& s, float reach) {
    // `reach` is the furthest distance the calling step allows; the height limits are the same for
    // all of them.
    s.ahead = r.Number("ahead", 100.0f, reach);
    s.up = r.Number("up", -200.0f, 500.0f);
}

// The kind is read first because it decides which other fields are allowed: a "radius" in a gun
// step is an error. Fields of other kinds are left as TrainingStep initialises them.
TrainingStep ReadStep(const DataFieldReader& r) {
    TrainingStep s;
    s.kind = KindOf(r);
    switch (s.kind) {
    case TrainingStepKind::Steer:
        r.OnlyFields({"kind", "voice", "text", "tiltVoice", "tiltText", "degrees"});
        s.tiltLine = VoiceLine(r, "tiltVoice", "tiltText");
        s.degrees = r.Number("degrees", 5.0f, 80.0f);
        break;
    case TrainingStepKind::Climb:
        r.OnlyFields({"kind", "voice", "text", "metres"});
        s.metres = r.Number("metres", 10.0f, 500.0f);
        break;
    case TrainingStepKind::Waypoint:
        r.OnlyFields({"kind", "voice", "text", "ahead", "up", "radius"});
        ReadPlace(r, s, 3000.0f);
        s.radius = r.Number("radius", 20.0f, 500.0f);
        break;
    case TrainingStepKind::Gun:
    case TrainingStepKind::Missile:
        r.OnlyFields({"kind", "voice", "text", "ahead", "up", "hitPoints"});
        // The limit depends on the weapon: a drone 600 ahead is fine for the gun, but beyond the
        // 580 allowed for a missile.
        ReadPlace(r, s, s.kind == TrainingStepKind::Missile ? kMissileDroneReach : 1500.0f);
        s.hitPoints = r.Integer("hitPoints", 1, 1000);
        break;
    case TrainingStepKind::View:
    case TrainingStepKind::Pause: r.OnlyFields({"kind", "voice", "text"}); break;
    }
    // Common to every kind, hence outside the switch.
    s.line = VoiceLine(r, "voice", "text");
    return s;
}

} // namespace

// The names are string literals, so the returned pointer stays valid. The "?" is reached only by a
// value with no row in the table.
const char* TrainingData::KindName(TrainingStepKind kind) {
    for (const auto& k : kTrainingKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

// Stops at the first bad field and drops what was read up to then. `error` is written only on
// failure.
std::optional<Training> TrainingData::Parse(const DataValue& root, const std::string& fileName, std::string& error) {
    Training t;
    try {
        const DataFieldReader top = DataFieldReader::Element("", root);
        top.OnlyFields({"name", "start", "heading", "gunRounds", "missiles", "welcome", "steps", "done"});
        t.name = top.Text("name");
        t.start = StartPoint(top, "start");
        t.heading = top.Number("heading", -360.0f, 360.0f);
        t.gunRounds = top.Integer("gunRounds", 1, 10000);
        t.missiles = top.Integer("missiles", 1, 100);
        t.welcome = ReadLine(top.Object("welcome"));
        const auto& steps = top.Array("steps");
        // Checked before any step is read, so an oversized list is refused as a whole.
        if (steps.empty() || steps.size() > kMaxSteps) top.Fail("steps", fmt::format("must hold 1 to {} steps, not {}", kMaxSteps, steps.size()));
        // The index goes into the element's path, counting from zero, so an error in the third
        // step is reported under steps[2].
        for (size_t i = 0; i < steps.size(); ++i)
            t.steps.push_back(ReadStep(DataFieldReader::Element(fmt::format("steps[{}]", i), steps[i])));
        t.done = ReadLine(top.Object("done"));
    } catch (const BadDataField& bad) {
        // A problem with the document as a whole has no field name, and its extra colon is left
        // out too.
        error = fmt::format("{}: {}{}{}", fileName, bad.field, bad.field.empty() ? "" : ": ", bad.message);
        return std::nullopt;
    }
    return t;
}

// Fails in two ways, on reading the file or on its contents, and either message starts with the
// file's path. The size limit is handed to the reader, so it applies before Parse sees anything.
std::optional<Training> TrainingData::Load(const std::filesystem::path& file, std::string& error) {
    std::string readError;
    const auto root = Engine::ReadDataFile(file, readError, kMaxFileBytes);
    if (!root) {
        error = fmt::format("{}: {}", file.string(), readError);
        return std::nullopt;
    }
    return Parse(*root, file.string(), error);
}

std::filesystem::path TrainingData::ShippedFile() { return Engine::AssetPaths::Find("training.json"); }

const Training* TrainingData::Shipped(std::string& error) {
    // Kept for the whole run, so the returned pointer stays valid and callers may hold on to it.
    static std::optional<Training> training;
    static std::string loadError;
    // A separate flag, because an empty `training` also means a failed load. Failure is remembered
    // like success: the file is not tried again until the program restarts.
    static bool loaded = false;
    if (!loaded) {
        training = Load(ShippedFile(), loadError);
        loaded = true;
    }
    // Copied on each call, so later callers also learn why the load failed, and after a good load
    // any old text is cleared.
    error = loadError;
    return training ? &*training : nullptr;
}

// Ids come in the order of the training, repeats included. A steer step adds two, so a training of
// one steer and one climb step gives welcome, steer, tilt, climb and done: five ids.
std::vector<std::string> TrainingData::VoiceIds(const Training& training) {
    std::vector<std::string> ids{training.welcome.voice};
    for (const TrainingStep& s : training.steps) {
        ids.push_back(s.line.voice);
        // ReadStep fills the tilt line for steer steps only.
        if (s.kind == TrainingStepKind::Steer) ids.push_back(s.tiltLine.voice);
    }
    ids.push_back(training.done.voice);
    return ids;
}

std::string TrainingData::Summary(const TrainingStep& s) {
    switch (s.kind) {
    case TrainingStepKind::Steer: return fmt::format("steer: bank {} degrees left and right", s.degrees);
    case TrainingStepKind::Climb: return fmt::format("climb: gain {} m", s.metres);
    case TrainingStepKind::Waypoint: return fmt::format("waypoint: {} m ahead, {} m up, reached within {} m", s.ahead, s.up, s.radius);
    case TrainingStepKind::Gun:
    case TrainingStepKind::Missile:
        // Gun and missile drones use the same fields, so only the leading name differs.
        return fmt::format("{}: a drone of {} hit points {} m ahead, {} m up", KindName(s.kind), s.hitPoints, s.ahead, s.up);
    case TrainingStepKind::View: return "view: switch the camera";
    case TrainingStepKind::Pause: return "pause: open the pause panel";
    }
    return "?";
}
