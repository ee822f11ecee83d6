/*
 * Turns JSON text into a tree of DataValue nodes. The JSON library first parses the whole text
 * into its own document, which Convert then copies node by node, depth first, through the factory
 * functions. Failures inside travel as exceptions and stop at ParseDataText, which turns them into
 * an error sentence and an empty result.
 */
#include "platform/runtime/DataValue.h"

#include "platform/runtime/TextFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>


namespace Engine {

const char* DataValue::TypeName(Type type) {
    switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Number: return "number";
    case Type::Text: return "text";
    case Type::Array: return "array";
    case Type::Object: return "object";
    }
    return "?";
}

// Walks the members in order, so the first of two equal names wins. The pointer refers into this
// value and lasts only as long as its member list is left alone.
const DataValue* DataValue::Find(std::string_view name) const {
    for (const auto& [key, value] : _members)
        if (key == name) return &value;
    return nullptr;
}

// Each factory starts from a null value and fills only the field of its type. The others keep
// their defaults, so AsNumber on a text reads 0.
DataValue DataValue::Bool(bool value) {
    DataValue v;
    v._type = Type::Bool;
    v._bool = value;
    return v;
}
DataValue DataValue::Number(double value, bool integer) {
    DataValue v;
    v._type = Type::Number;
    v._number = value;
    v._integer = integer;
    return v;
}
DataValue DataValue::Text(std::string value) {
    DataValue v;
    v._type = Type::Text;
    v._text = std::move(value);
    return v;
}
DataValue DataValue::Array(std::vector<DataValue> items) {
    DataValue v;
    v._type = Type::Array;
    v._items = std::move(items);
    return v;
}
DataValue DataValue::Object(std::vector<std::pair<std::string, DataValue>> members) {
    DataValue v;
    v._type = Type::Object;
    v._members = std::move(members);
    return v;
}

namespace {

// Deeper trees than any of our files are refused: each level costs stack in the conversion below
// and in the tree's destructor.
constexpr int kMaxDepth = 200;

// Not derived from the library's exceptions, so it needs a catch of its own in ParseDataText.
struct TooDeep {};

DataValue Convert(const nlohmann::ordered_json& j, int depth = 0) {
    // The root is at depth 0, so a number inside 200 nested arrays is still accepted and one
    // inside 201 is refused.
    if (depth > kMaxDepth) throw TooDeep{};
    switch (j.type()) {
    case nlohmann::ordered_json::value_t::boolean: return DataValue::Bool(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer: return DataValue::Number(static_cast<double>(j.get<int64_t>()), true);
    // The parser reports integers without a minus sign as unsigned, so 5 comes through here and -5
    // through the case above. As doubles, integers beyond 2^53 may be rounded.
    case nlohmann::ordered_json::value_t::number_unsigned:
        return DataValue::Number(static_cast<double>(j.get<uint64_t>()), true);
    case nlohmann::ordered_json::value_t::number_float: return DataValue::Number(j.get<double>(), false);
    case nlohmann::ordered_json::value_t::string: return DataValue::Text(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        std::vector<DataValue> items;
        items.reserve(j.size());
        for (const auto& item : j) items.push_back(Convert(item, depth + 1));
        return DataValue::Array(std::move(items));
    }
    case nlohmann::ordered_json::value_t::object: {
        std::vector<std::pair<std::string, DataValue>> members;
        members.reserve(j.size());
        for (const auto& [key, value] : j.items()) members.emplace_back(key, Convert(value, depth + 1));
        return DataValue::Object(std::move(members));
    }
    default: return DataValue::Null();
    }
}

} // namespace

std::optional<DataValue> ParseDataText(std::string_view text, std::string& error) {
    try {
        return Convert(nlohmann::ordered_json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string what = e.what();
        // The search text has a space, so it skips "parse_error" in the bracketed prefix and finds
        // the readable part. This handler must stay ahead of the next one, whose type is the base
        // class of parse_error.
        if (const auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
        error = "not valid JSON: " + what;
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // Valid syntax the library cannot hold, such as a number too large for a double.
        std::string what = e.what();
        // Drops the bracketed prefix and keeps what follows it, such as "number overflow parsing
        // '1e999'".
        if (const auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        error = "not usable JSON: " + what;
        return std::nullopt;
    } catch (const TooDeep&) {
        error = fmt::format("not usable JSON: nested more than {} levels deep", kMaxDepth);
        return std::nullopt;
    }
}

std::optional<DataValue> ReadDataFile(const std::filesystem::path& file, std::string& error, size_t maxBytes) {
    std::string text;
    // The reader has already filled in the error here, so it is passed on as it is.
    if (!ReadTextFile(file, maxBytes, text, error)) return std::nullopt;
    return ParseDataText(text, error);
}

} // namespace Engine
