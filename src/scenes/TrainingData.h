#pragma once
// The flight school as data (assets/training.json): where the training jet starts, the ammunition
// it carries (its own, never the player's stock), the instructor's welcome and closing lines and the
// steps, each a kind of thing the player must do, the instructor's line for it (its text and the id
// of its voice clip, assets/voices/<id>.wav) and its thresholds.
//
// The file is checked as it is read, as the mission data is: a missing or misspelt field, a wrong
// type, a value out of range or an unknown kind gives one error naming the file and the field, and
// nothing is returned.

#include "platform/math/Vector3.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class DataValue;
}

struct TrainingLine {
    std::string voice;   // the voice clip's id: lower-case letters, digits and '-'
    std::string text;
};

enum class TrainingStepKind { Steer, Climb, Waypoint, Gun, Missile, View, Pause };

struct TrainingStep {
    TrainingStepKind kind = TrainingStepKind::Steer;
    TrainingLine line;
    TrainingLine tiltLine;        // steer: what the instructor says instead while tilt steers
    float degrees = 0.0f;         // steer: the bank to reach, each way
    float metres = 0.0f;          // climb: the height to gain
    // Waypoint and drones: placed this far ahead of the jet when the step begins (a waypoint along
    // its heading, a drone where its nose points) and this much higher.
    float ahead = 0.0f;
    float up = 0.0f;
    float radius = 0.0f;          // waypoint: reached within this distance
    int hitPoints = 0;            // drones
};

struct Training {
    std::string name;             // the analytics' TutorialName
    Engine::Vector3 start;
    float heading = 0.0f;         // degrees about +Y; 0 flies north (+Z)
    int gunRounds = 0;            // the training's own magazine and reserve, all told
    int missiles = 0;
    TrainingLine welcome;
    std::vector<TrainingStep> steps;
    TrainingLine done;
};

class TrainingData {
public:
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;
    static constexpr size_t kMaxSteps = 32;

    static std::optional<Training> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<Training> Parse(const Engine::DataValue& root, const std::string& fileName, std::string& error);
    static std::filesystem::path ShippedFile();
    // The shipped file, read once and kept; nothing after a failed read (the error is kept too).
    static const Training* Shipped(std::string& error);

    static const char* KindName(TrainingStepKind kind);
    // Every voice id of the training, in the order the instructor speaks (the tilt lines after the step's own).
    static std::vector<std::string> VoiceIds(const Training& training);
    // The one-line summary `contrail training check` prints for a step.
    static std::string Summary(const TrainingStep& step);
};
