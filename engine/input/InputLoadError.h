#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Input {

// An action asset that cannot be used: the message names the file and the entry.
class InputLoadError : public std::runtime_error {
public:
    InputLoadError(std::string file, std::string entry, const std::string& problem);

    const std::string& File() const { return file; }
    const std::string& Entry() const { return entry; }

private:
    std::string file;
    std::string entry;
};

} // namespace Engine::Input
