#pragma once
// The input of a run frame by frame, as the input module heard it from its backend: each frame's
// length (real seconds, what the runner handed the world) and its poll. Played back through
// ReplayInput with the same lengths, a seeded run repeats exactly.
//
// Stored compactly: each frame is written out field by field, then only what changed since the
// frame before is kept (the bytes that differ, with runs of unchanged ones skipped), and a run of
// frames identical to the one before is one count.

#include "platform/input/InputBackend.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct InputTape {
    struct Frame {
        double seconds = 0.0;
        InputPoll poll;
    };
    std::vector<Frame> frames;

    std::string Encode() const;
    // Nothing, and `error` set, when the bytes are not a whole tape.
    static std::optional<InputTape> Decode(std::string_view bytes, std::string& error);
};

} // namespace Engine
