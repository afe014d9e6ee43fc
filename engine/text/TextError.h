#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Text {

// A font that cannot be found or opened: the game does not start without one.
class TextError : public std::runtime_error {
public:
    explicit TextError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Engine::Text
