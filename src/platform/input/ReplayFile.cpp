/*
 * Writes a replay as one byte string and reads it back: a fixed first line, one line of JSON with
 * the preferences, random state and clock, then the compressed tape. Decode checks the format
 * number, then the size and checksum of the compressed bytes, then reads the header's values, and
 * only after that unpacks and decodes the tape. A failed check comes back as a refusal with its
 * reason, and the file is handed over only once all of them have passed.
 */
#include "platform/input/ReplayFile.h"

#include <nlohmann/json.hpp>

#include "platform/math/ExactBits.h"
#include "platform/storage/Deflate.h"

namespace Engine {

namespace {

constexpr std::string_view kMagic = "CONTRAIL-REPLAY\n";
// The largest input a replay may say it holds: hours of play, well past any mission.
constexpr uint64_t kMostInputBytes = uint64_t{256} << 20;

// Shows whether the compressed tape still matches what was written. Each byte is xored in before
// the multiplication, which is meant to wrap, as unsigned arithmetic allows.
uint64_t Checksum(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;   // FNV-1a, 64 bits
    for (const char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The header is JSON text, so a double crosses it as a whole number; NaN and infinity, which JSON
// numbers cannot express, survive too.
uint64_t Bits(double d) { return ExactBits<uint64_t>(d); }
double FromBits(uint64_t b) { return ExactBits<double>(b); }

} // namespace

std::string ReplayFile::Encode() const {
    using nlohmann::json;
    // Both sizes go into the header: the packed one to check the rest of the file, the unpacked
    // one to pass to InflateBytes.
    const std::string input = tape.Encode();
    const std::string tapeBytes = DeflateBytes(input);
    json prefs = json::array();
    for (const PrefEntry& e : preferences) {
        switch (e.Type()) {
            case PrefType::Int: prefs.push_back({e.key, "int", std::get<int32_t>(e.value)}); break;
            case PrefType::Float: {
                // For example, 1.0f is stored as 1065353216.
                prefs.push_back({e.key, "float", ExactBits<uint32_t>(std::get<float>(e.value))});   // exact, NaN included
                break;
            }
            case PrefType::String: prefs.push_back({e.key, "text", std::get<std::string>(e.value)}); break;
        }
    }
    // Doubles as their bits: the clock must come back exactly.
    const json header{
        {"format", kFormat},
        {"info", info},
        {"preferences", prefs},
        {"random", random},
        {"clock", {Bits(clock.time), Bits(clock.unscaledTime), clock.fixedSteps, clock.frame, Bits(clock.timeScale),
                   Bits(clock.deltaTime), Bits(clock.unscaledDeltaTime)}},
        {"frames", tape.frames.size()},
        {"inputBytes", input.size()},
        {"tapeBytes", tapeBytes.size()},
        {"tapeChecksum", Checksum(tapeBytes)},
    };
    std::string out(kMagic);
    // An indent of -1 keeps the header on one line, and line breaks inside strings are escaped, so
    // Decode can take the next newline as its end. Bytes that are not valid UTF-8 are replaced
    // instead of making dump throw.
    out += header.dump(-1, ' ', false, json::error_handler_t::replace);
    out += '\n';
    out += tapeBytes;
    return out;
}

ReplayRead ReplayFile::Decode(std::string_view bytes) {
    using nlohmann::json;
    ReplayRead read;
    auto refuse = [&](ReplayRead::Refusal refusal, std::string why) {
        read.refusal = refusal;
        read.why = std::move(why);
        return read;
    };
    // substr shortens to what is there, so input shorter than the magic line simply fails to
    // match.
    if (bytes.substr(0, kMagic.size()) != kMagic) return refuse(ReplayRead::Refusal::Damaged, "it is not a replay (no replay header)");
    const size_t end = bytes.find('\n', kMagic.size());
    if (end == std::string_view::npos) return refuse(ReplayRead::Refusal::Damaged, "its header is cut short");
    try {
        const json header = json::parse(bytes.substr(kMagic.size(), end - kMagic.size()));
        // Tested before any other field is read, so a file of another format is reported as such
        // rather than as damaged for a missing field.
        if (header.at("format").get<int>() != kFormat)
            return refuse(ReplayRead::Refusal::OtherFormat, "it was written in replay format " + std::to_string(header.at("format").get<int>()) +
                                                    ", this game reads format " + std::to_string(kFormat));
        const std::string_view tapeBytes = bytes.substr(end + 1);
        if (tapeBytes.size() != header.at("tapeBytes").get<uint64_t>())
            return refuse(ReplayRead::Refusal::Damaged, "its input is " + std::to_string(tapeBytes.size()) + " bytes, the header says " +
                                                std::to_string(header.at("tapeBytes").get<uint64_t>()));
        if (Checksum(tapeBytes) != header.at("tapeChecksum").get<uint64_t>())
            return refuse(ReplayRead::Refusal::Damaged, "its input does not match its checksum");
        ReplayFile file;
        file.info = header.at("info").get<std::map<std::string, std::string>>();
        for (const json& e : header.at("preferences")) {
            const std::string type = e.at(1).get<std::string>();
            PrefEntry entry{e.at(0).get<std::string>(), 0};
            if (type == "int") entry.value = e.at(2).get<int32_t>();
            else if (type == "float") {
                entry.value = ExactBits<float>(e.at(2).get<uint32_t>());
            } else if (type == "text") entry.value = e.at(2).get<std::string>();
            else return refuse(ReplayRead::Refusal::Damaged, "a saved value of an unknown type \"" + type + "\"");
            file.preferences.push_back(std::move(entry));
        }
        file.random = header.at("random").get<RandomGenerator::State>();
        const json& c = header.at("clock");
        // The same seven values in the same order as Encode lists them.
        file.clock = {FromBits(c.at(0).get<uint64_t>()), FromBits(c.at(1).get<uint64_t>()), c.at(2).get<int64_t>(), c.at(3).get<uint64_t>(),
                      FromBits(c.at(4).get<uint64_t>()), FromBits(c.at(5).get<uint64_t>()), FromBits(c.at(6).get<uint64_t>())};
        const uint64_t inputBytes = header.at("inputBytes").get<uint64_t>();
        // Refused before unpacking, so a header cannot call for more than 256 MiB of output.
        if (inputBytes > kMostInputBytes)
            return refuse(ReplayRead::Refusal::Damaged, "it says its input is " + std::to_string(inputBytes) + " bytes, more than any replay holds");
        const std::optional<std::string> input = InflateBytes(tapeBytes, static_cast<size_t>(inputBytes));
        if (!input) return refuse(ReplayRead::Refusal::Damaged, "its input does not unpack to the " + std::to_string(inputBytes) + " bytes its header says");
        std::string error;
        auto tape = InputTape::Decode(*input, error);
        if (!tape) return refuse(ReplayRead::Refusal::Damaged, "its input cannot be read: " + error);
        // InputTape::Decode accepts bytes that end after any complete entry, so this count ties
        // the tape to its header.
        if (tape->frames.size() != header.at("frames").get<uint64_t>())
            return refuse(ReplayRead::Refusal::Damaged, "its input holds " + std::to_string(tape->frames.size()) + " frames, the header says " +
                                                std::to_string(header.at("frames").get<uint64_t>()));
        file.tape = std::move(*tape);
        read.file = std::move(file);
        return read;
    } catch (const json::exception& e) {
        // Covers text that does not parse, a missing field and a value of the wrong type, since
        // parse, at and get throw for these.
        return refuse(ReplayRead::Refusal::Damaged, std::string("its header cannot be read: ") + e.what());
    }
}

} // namespace Engine
