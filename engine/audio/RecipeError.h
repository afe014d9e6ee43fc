#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Audio {

// A sound recipe that cannot be used; the message names the file and the field.
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& origin, const std::string& field, const std::string& problem)
        : std::runtime_error(origin + ": " + (field.empty() ? std::string() : field + ": ") + problem)
    {
    }
};

} // namespace Engine::Audio
