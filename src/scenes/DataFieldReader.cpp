/*
 * Turns the members of one parsed object into checked values, or throws at the first that does not
 * fit. Readers test a value's type before its content and report through Fail, which puts the
 * object's path before the field's name. Nested objects get a reader of their own from Element,
 * with a longer path. A reader refers to the parsed data without copying it, so that data must
 * outlive it.
 */
#include "scenes/DataFieldReader.h"

#include <fmt/format.h>

#include <algorithm>

using Engine::DataValue;

DataFieldReader DataFieldReader::Element(std::string path, const DataValue& v) {
    // Thrown directly, since there is no reader yet to call Fail on; `path` is moved only after
    // this check because the error needs it.
    if (!v.isObject()) throw BadDataField{path, fmt::format("must be an object, not {}", DataValue::TypeName(v.type()))};
    return DataFieldReader(v, std::move(path));
}

std::string DataFieldReader::Field(std::string_view name) const {
    // For the outermost object the path is empty, and the name stands alone without a leading dot.
    return _path.empty() ? std::string(name) : _path + "." + std::string(name);
}

void DataFieldReader::Fail(std::string_view name, std::string message) const { throw BadDataField{Field(name), std::move(message)}; }

void DataFieldReader::WrongType(std::string_view name, const char* wanted, const DataValue& v) const {
    const bool vowel = std::string_view("aeiou").find(wanted[0]) != std::string_view::npos;
    // A fraction where a whole number is wanted is shown by its value, "must be a whole number,
    // not 2.5", because naming its type would not explain the error.
    Fail(name, fmt::format("must be {} {}, not {}", vowel ? "an" : "a", wanted, v.isNumber() && std::string_view(wanted) == "whole number"
                                                                ? fmt::format("{}", v.AsNumber())
                                                                : std::string(DataValue::TypeName(v.type()))));
}

void DataFieldReader::OnlyFields(std::initializer_list<std::string_view> known) const {
    // Stops at the first unknown member. Missing fields are not noticed here but when they are
    // read.
    for (const auto& [key, value] : _object.members())
        if (std::find(known.begin(), known.end(), key) == known.end()) Fail(key, "is not a field of this format");
}

const DataValue& DataFieldReader::Get(std::string_view name) const {
    const DataValue* value = _object.Find(name);
    if (!value) Fail(name, "is missing");
    // Fail does not return, so `value` is not null here.
    return *value;
}

std::string DataFieldReader::Text(std::string_view name) const {
    const DataValue& v = Get(name);
    if (!v.isText()) WrongType(name, "text", v);
    // Text of blanks alone counts as empty, but accepted text is returned untrimmed.
    if (v.AsText().find_first_not_of(" \t\r\n") == std::string::npos) Fail(name, "must not be empty");
    return v.AsText();
}

int DataFieldReader::IntegerOf(std::string_view name, const DataValue& v, int low, int high) const {
    if (!v.isInteger()) WrongType(name, "whole number", v);
    if (v.AsNumber() < low || v.AsNumber() > high)
        Fail(name, fmt::format("must be a whole number from {} to {}, not {}", low, high, v.AsNumber()));
    // Loses nothing: the value is whole and lies between two ints.
    return static_cast<int>(v.AsNumber());
}

float DataFieldReader::NumberOrDefault(std::string_view name, float low, float high, float fallback) const {
    const DataValue* v = Optional(name);
    // Only an absent field gets the fallback, which is not checked against the range; a present
    // but wrong one still throws.
    return v ? NumberOf(name, *v, low, high) : fallback;
}

float DataFieldReader::NumberOf(std::string_view name, const DataValue& v, float low, float high) const {
    if (!v.isNumber()) WrongType(name, "number", v);
    // Written as a negated "in range" so that NaN, which fails every comparison, is refused too.
    if (!(v.AsNumber() >= low && v.AsNumber() <= high))
        Fail(name, fmt::format("must be a number from {} to {}, not {}", low, high, v.AsNumber()));
    return static_cast<float>(v.AsNumber());
}

std::string DataFieldReader::OneOf(std::string_view name, const std::vector<std::string>& allowed) const {
    const DataValue& v = Get(name);
    if (!v.isText()) WrongType(name, "text", v);
    // The match is exact, so case and spaces count.
    if (std::find(allowed.begin(), allowed.end(), v.AsText()) == allowed.end())
        Fail(name, fmt::format("\"{}\" is not one of {}", v.AsText(), Join(allowed)));
    return v.AsText();
}

const std::vector<DataValue>& DataFieldReader::Array(std::string_view name) const {
    const DataValue& v = Get(name);
    if (!v.isArray()) WrongType(name, "array", v);
    return v.items();
}

Engine::Vector3 DataFieldReader::Triple(std::string_view name) const {
    const DataValue& v = Get(name);
    // The size is checked before the elements are indexed below, and the array type before its
    // items are looked at.
    if (!v.isArray() || v.items().size() != 3 ||
        !std::all_of(v.items().begin(), v.items().end(), [](const DataValue& n) { return n.isNumber(); }))
        Fail(name, "must be three numbers [x, y, z]");
    const auto& n = v.items();
    return {static_cast<float>(n[0].AsNumber()), static_cast<float>(n[1].AsNumber()), static_cast<float>(n[2].AsNumber())};
}

std::string DataFieldReader::Join(const std::vector<std::string>& names) {
    std::string out;
    // An empty `out` marks the first name, which gets no comma before it.
    for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}
