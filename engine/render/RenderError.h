#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Render {

// Thrown for anything that stops rendering from starting or content from
// loading: a device that cannot be created, a sprite file that does not
// rasterise, an unknown sprite name. The message names the file and entry.
class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Engine::Render
