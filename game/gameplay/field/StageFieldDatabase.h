#pragma once

#include "game/gameplay/field/StageFieldData.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Fernhollow::Field {

// The field data assets by name: a stage names its field ("forest") and the
// field manager finds content/field/stages/forest.json here.
class StageFieldDatabase {
public:
    // Reads every .json of the folder, named after the file without its extension.
    // Throws Engine::Core::LoadError on the first broken one.
    static void LoadFolder(const std::filesystem::path& folder);
    static void Add(std::string name, std::shared_ptr<const StageFieldData> data);
    // None when no asset has that name.
    static std::shared_ptr<const StageFieldData> Find(std::string_view name);
    static std::size_t Count();
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<const StageFieldData>, std::less<>>& Entries();
};

} // namespace Fernhollow::Field
