#pragma once
// The tags that mark a weapon's enemies. A controller hands its one list to every launcher and a
// launcher to every projectile it fires, so all of them share it: a change to the controller's
// list reaches every weapon and projectile of the aircraft. An empty pointer counts as no tags.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using TagList = std::shared_ptr<std::vector<std::string>>;

inline TagList MakeTagList(std::initializer_list<std::string> tags) {
    return std::make_shared<std::vector<std::string>>(tags);
}

// The tags of `list`, for range-for; empty for an empty pointer.
inline const std::vector<std::string>& TagsOf(const TagList& list) {
    static const std::vector<std::string> none;
    return list ? *list : none;
}
