#pragma once
// Reads one object of a checked data file (missions, training), field by field: every wrong,
// missing or unknown field throws BadDataField naming it by its path ("waves[2].count"), which the
// file's parser turns into its one error line.

#include "platform/math/Vector3.h"
#include "platform/runtime/DataValue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct BadDataField {
    std::string field;
    std::string message;
};

class DataFieldReader {
public:
    DataFieldReader(const Engine::DataValue& object, std::string path) : _object(object), _path(std::move(path)) {}
    // The object at `path`, or BadDataField when the value there is not one.
    static DataFieldReader Element(std::string path, const Engine::DataValue& v);

    const std::string& path() const { return _path; }
    std::string Field(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, std::string message) const;
    [[noreturn]] void WrongType(std::string_view name, const char* wanted, const Engine::DataValue& v) const;

    // Every member must be one the format knows: a misspelt field is an error, not a silent default.
    void OnlyFields(std::initializer_list<std::string_view> known) const;
    const Engine::DataValue& Get(std::string_view name) const;
    const Engine::DataValue* Optional(std::string_view name) const { return _object.Find(name); }

    std::string Text(std::string_view name) const;   // not empty
    int Integer(std::string_view name, int low, int high) const { return IntegerOf(name, Get(name), low, high); }
    int IntegerOf(std::string_view name, const Engine::DataValue& v, int low, int high) const;
    float Number(std::string_view name, float low, float high) const { return NumberOf(name, Get(name), low, high); }
    float NumberOrDefault(std::string_view name, float low, float high, float fallback) const;
    float NumberOf(std::string_view name, const Engine::DataValue& v, float low, float high) const;
    std::string OneOf(std::string_view name, const std::vector<std::string>& allowed) const;
    const std::vector<Engine::DataValue>& Array(std::string_view name) const;
    DataFieldReader Object(std::string_view name) const { return Element(Field(name), Get(name)); }
    // Three numbers [x, y, z]; where they may lie is the caller's to check.
    Engine::Vector3 Triple(std::string_view name) const;

    // "a", "b", "c" for a message.
    static std::string Join(const std::vector<std::string>& names);

private:
    const Engine::DataValue& _object;
    std::string _path;
};
