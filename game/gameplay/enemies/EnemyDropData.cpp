#include "game/gameplay/enemies/EnemyDropData.h"

#include "game/common/helpers/ContentError.h"
#include "game/common/helpers/JsonFields.h"

#include <nlohmann/json.hpp>

namespace Fernhollow::Enemy {

using Extensions::ContentError;
using Extensions::JsonFields;

std::vector<EnemyDropData> EnemyDropData::ListFromJson(const nlohmann::json& list, const std::string& origin,
                                                       const std::string& path)
{
    if (!list.is_array()) {
        throw ContentError(origin, path, "must be a list");
    }
    if (list.size() > MAX_ENTRIES) {
        throw ContentError(origin, path, "has more than " + std::to_string(MAX_ENTRIES) + " entries");
    }
    std::vector<EnemyDropData> drops;
    drops.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = path + "[" + std::to_string(i) + "]";
        JsonFields fields(list[i], origin, where, {"dropType", "chance"});
        const std::string name = fields.NonEmptyText("dropType");
        const auto type = Drops::ParseDropType(name);
        if (!type) {
            fields.Fail("dropType", "\"" + name + "\" is no drop kind");
        }
        drops.push_back({*type, fields.Number("chance", 0.0, 100.0)});
    }
    return drops;
}

} // namespace Fernhollow::Enemy
