#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Particles {

// An authored particle effect that cannot be used; the message names the
// file, the entry and the problem.
class ParticleLoadError : public std::runtime_error {
public:
    ParticleLoadError(const std::string& origin, const std::string& entry, const std::string& problem)
        : std::runtime_error(origin + ": " + (entry.empty() ? std::string() : entry + ": ") + problem)
    {
    }
};

} // namespace Engine::Particles
