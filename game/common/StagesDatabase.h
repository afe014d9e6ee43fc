#pragma once

#include "game/common/StageData.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace Fernhollow {

// Every stage in play order; a stage's id is its index. Read from
// content/stages/database.json: { "stages": [ "forest.json", ... ] }, the
// paths relative to that file. At least one stage; every stage must load.
class StagesDatabase {
public:
    StagesDatabase() = default;
    explicit StagesDatabase(std::vector<std::shared_ptr<const StageData>> stages) : stages(std::move(stages)) {}

    // Throws Engine::Core::LoadError naming the file and the field.
    static std::shared_ptr<const StagesDatabase> Load(const std::filesystem::path& file);

    // The stage with that id; an id outside 0 .. StagesCount() - 1 is a caller error.
    const std::shared_ptr<const StageData>& GetStage(int stageId) const
    {
        return stages.at(static_cast<std::size_t>(stageId));
    }
    int StagesCount() const { return static_cast<int>(stages.size()); }

    static constexpr std::size_t MAX_STAGES = 64;

private:
    std::vector<std::shared_ptr<const StageData>> stages;
};

} // namespace Fernhollow
