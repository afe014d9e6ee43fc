#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Timeline {

// Authored timeline data that cannot be used. The message names the file, the
// entry inside it and what is wrong:
//   timelines/forest.json: tracks[1] "Bosses".clips[0]: clip kind "Bos" is not registered
class TimelineLoadError : public std::runtime_error {
public:
    TimelineLoadError(const std::string& origin, const std::string& entry, const std::string& problem)
        : std::runtime_error(origin + ": " + (entry.empty() ? std::string() : entry + ": ") + problem)
    {
    }
};

} // namespace Engine::Timeline
