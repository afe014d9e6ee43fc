/*
 * Builds the ordered stage list from a JSON file, loading each listed stage through
 * StageData::Load. The first bad entry or stage ends the load, so no partial database is returned.
 */
#include "game/common/StagesDatabase.h"

#include "engine/core/JsonReader.h"

namespace Fernhollow {

using Engine::Core::JsonReader;

std::shared_ptr<const StagesDatabase> StagesDatabase::Load(const std::filesystem::path& file)
{
    const std::string origin = file.string();
    const JsonReader::Json root = JsonReader::ParseFile(file);
    const JsonReader fields(root, origin, "", {"stages"});
    const JsonReader::Json& list = fields.Array("stages", MAX_STAGES);
    if (list.empty()) {
        fields.Fail("stages", "must list at least one stage");
    }
    std::vector<std::shared_ptr<const StageData>> stages;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index goes into the name, so a bad third entry is reported as "stages[2]".
        const std::string field = "stages[" + std::to_string(i) + "]";
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            fields.Fail(field, "must be the path of a stage file");
        }
        // File order is kept, because the position becomes the stage id.
        stages.push_back(StageData::Load(file.parent_path() / list[i].get<std::string>()));
    }
    return std::make_shared<const StagesDatabase>(std::move(stages));
}

} // namespace Fernhollow
