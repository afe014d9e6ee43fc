/*
 * Keeps one program-wide map of field data, filled from a folder of JSON files and searched by
 * name. LoadFolder adds to what is already there; only Clear empties it.
 */
#include "game/gameplay/field/StageFieldDatabase.h"

#include "engine/core/LoadError.h"

#include <algorithm>
#include <vector>

namespace Fernhollow::Field {

std::map<std::string, std::shared_ptr<const StageFieldData>, std::less<>>& StageFieldDatabase::Entries()
{
    // Built on the first call, so use during static initialisation of other files finds it ready.
    static std::map<std::string, std::shared_ptr<const StageFieldData>, std::less<>> entries;
    return entries;
}

void StageFieldDatabase::LoadFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // The error_code overload returns false for a missing folder instead of throwing, so the
    // caller gets a LoadError.
    if (!std::filesystem::is_directory(folder, error)) {
        throw Engine::Core::LoadError(folder.string(), "", "is not a folder of field data");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the first broken file the same one on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        Add(file.stem().string(), std::make_shared<const StageFieldData>(StageFieldData::Load(file)));
    }
}

void StageFieldDatabase::Add(std::string name, std::shared_ptr<const StageFieldData> data)
{
    // An existing name is overwritten; holders of the earlier shared_ptr keep their data.
    Entries()[std::move(name)] = std::move(data);
}

std::shared_ptr<const StageFieldData> StageFieldDatabase::Find(std::string_view name)
{
    const auto& entries = Entries();
    const auto it = entries.find(name);
    return it != entries.end() ? it->second : nullptr;
}

std::size_t StageFieldDatabase::Count() { return Entries().size(); }

void StageFieldDatabase::Clear() { Entries().clear(); }

} // namespace Fernhollow::Field
