#pragma once

#include <stdexcept>
#include <string>

namespace Fernhollow::Extensions {

// Authored content that cannot be used; the message names the file and the field,
// so broken data stops the game at load instead of misbehaving in play.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? std::string() : field + ": ") + problem), file(file),
          field(field)
    {
    }

    const std::string& File() const { return file; }
    const std::string& Field() const { return field; }

private:
    std::string file;
    std::string field;
};

} // namespace Fernhollow::Extensions
