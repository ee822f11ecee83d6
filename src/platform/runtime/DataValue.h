#pragma once
// A game data file read into a plain tree of values: objects (members in file order), arrays,
// numbers, texts, booleans and null. The game checks its content itself; reading only fails on a
// file that is missing, unreadable or not well-formed JSON, and says where.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class DataValue {
public:
    enum class Type { Null, Bool, Number, Text, Array, Object };

    Type type() const { return _type; }
    bool isNull() const { return _type == Type::Null; }
    bool isBool() const { return _type == Type::Bool; }
    bool isNumber() const { return _type == Type::Number; }
    // A number written without a fraction or exponent.
    bool isInteger() const { return _type == Type::Number && _integer; }
    bool isText() const { return _type == Type::Text; }
    bool isArray() const { return _type == Type::Array; }
    bool isObject() const { return _type == Type::Object; }
    // "null", "boolean", "number", "text", "array" or "object", for messages.
    static const char* TypeName(Type type);

    bool AsBool() const { return _bool; }
    double AsNumber() const { return _number; }
    const std::string& AsText() const { return _text; }
    const std::vector<DataValue>& items() const { return _items; }
    const std::vector<std::pair<std::string, DataValue>>& members() const { return _members; }
    // The member of that name, or null when there is none (or this is not an object).
    const DataValue* Find(std::string_view name) const;

    static DataValue Null() { return {}; }
    static DataValue Bool(bool value);
    static DataValue Number(double value, bool integer);
    static DataValue Text(std::string value);
    static DataValue Array(std::vector<DataValue> items);
    static DataValue Object(std::vector<std::pair<std::string, DataValue>> members);

private:
    Type _type = Type::Null;
    bool _bool = false;
    bool _integer = false;
    double _number = 0.0;
    std::string _text;
    std::vector<DataValue> _items;
    std::vector<std::pair<std::string, DataValue>> _members;
};

// Reads and parses a JSON text; on failure returns nothing and sets `error` to a sentence saying what
// is wrong and where (line and column for a syntax error).
std::optional<DataValue> ParseDataText(std::string_view text, std::string& error);
// Reads and parses a JSON file of at most `maxBytes`; `error` as ReadTextFile or ParseDataText gives it.
std::optional<DataValue> ReadDataFile(const std::filesystem::path& file, std::string& error,
                                      size_t maxBytes = size_t{64} << 20);

} // namespace Engine
