/*
 * Formats the exception text and stores the file and entry names it was built from.
 */
#include "engine/input/InputLoadError.h"

namespace Engine::Input {

namespace {

std::string Compose(const std::string& file, const std::string& entry, const std::string& problem)
{
    return entry.empty() ? file + ": " + problem : file + ": " + entry + ": " + problem;
}

} // namespace

// Bases initialize before members, so Compose reads both strings before they are moved from.
InputLoadError::InputLoadError(std::string file_, std::string entry_, const std::string& problem)
    : std::runtime_error(Compose(file_, entry_, problem)), file(std::move(file_)), entry(std::move(entry_))
{
}

} // namespace Engine::Input
