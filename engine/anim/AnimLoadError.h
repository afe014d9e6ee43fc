#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Anim {

// Authored animation data that cannot be used. The message names the file,
// the entry inside it and what is wrong: "anim/crab.json: transitions[2]: unknown state \"Dig\"".
class AnimLoadError : public std::runtime_error {
public:
    AnimLoadError(const std::string& origin, const std::string& entry, const std::string& problem)
        : std::runtime_error(origin + ": " + (entry.empty() ? std::string() : entry + ": ") + problem)
    {
    }
};

} // namespace Engine::Anim
