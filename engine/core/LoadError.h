#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Core {

// Authored content that cannot be used. The message names the file, the
// entry inside it and what is wrong, so broken data stops the game at load
// instead of misbehaving in play:
//   timelines/forest.json: tracks[1].clips[0].kind: clip kind "Bos" is not registered
class LoadError : public std::runtime_error {
public:
    LoadError(const std::string& origin, const std::string& entry, const std::string& problem)
        : std::runtime_error(origin + ": " + (entry.empty() ? std::string() : entry + ": ") + problem), origin(origin),
          entry(entry), problem(problem)
    {}

    const std::string& Origin() const { return origin; }
    const std::string& Entry() const { return entry; }
    const std::string& Problem() const { return problem; }

private:
    std::string origin;
    std::string entry;
    std::string problem;
};

} // namespace Engine::Core
