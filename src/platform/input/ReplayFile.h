#pragma once
// A replay on disk: where a run started (the preference store's entries, the random generator's
// state, the clock) and the input tape from there on, with what the game wants to say of the run
// (`info`: its own names and values, such as the level and the outcome).
//
// The file is a line naming the format, one line of JSON (the start and the info, the tape's size
// before and after packing, the packed bytes' checksum), then the tape's bytes deflated by zlib. A
// file cut short, edited or not a replay at all is refused as damaged; one of another format
// version as such.

#include "platform/input/InputTape.h"
#include "platform/math/Random.h"
#include "platform/runtime/World.h"
#include "platform/storage/PreferenceStore.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ReplayFile {
    static constexpr int kFormat = 2;   // 2: the tape deflated (1 stored it as it was)

    std::map<std::string, std::string> info;
    std::vector<PrefEntry> preferences;
    RandomGenerator::State random{};
    World::ClockState clock;
    InputTape tape;

    std::string Encode() const;
    static struct ReplayRead Decode(std::string_view bytes);
};

struct ReplayRead {
    enum class Refusal { None, Damaged, OtherFormat };
    std::optional<ReplayFile> file;
    Refusal refusal = Refusal::None;
    std::string why;   // for a refusal: what is wrong with the file
};

} // namespace Engine
