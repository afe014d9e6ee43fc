/*
 * Turns a JSON drop table into a list of entries in the same order, stopping at the first bad
 * value, so a caller gets a whole table or none.
 */
#include "game/gameplay/enemies/EnemyDropData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

#include <nlohmann/json.hpp>

namespace Fernhollow::Enemy {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

std::vector<EnemyDropData> EnemyDropData::ListFromJson(const nlohmann::json& list, const std::string& origin,
                                                       const std::string& path)
{
    if (!list.is_array()) {
        throw Engine::Core::LoadError(origin, path, "must be a list");
    }
    // Checked before the reserve and the loop, so an oversized list costs no parsing; exactly 16
    // entries still pass.
    if (list.size() > MAX_ENTRIES) {
        throw Engine::Core::LoadError(origin, path, "has more than " + std::to_string(MAX_ENTRIES) + " entries");
    }
    std::vector<EnemyDropData> drops;
    drops.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // With path "enemyDrop", the third entry is reported as "enemyDrop[2]".
        const std::string where = path + "[" + std::to_string(i) + "]";
        JsonReader fields(list[i], origin, where, {"dropType", "chance"});
        const std::string name = fields.NonEmptyString("dropType");
        const auto type = Drops::ParseDropType(name);
        if (!type) {
            // The dereference of type below relies on Fail not returning.
            fields.Fail("dropType", "\"" + name + "\" is no drop kind");
        }
        drops.push_back({*type, static_cast<float>(fields.Number("chance", 0.0, 100.0))});
    }
    return drops;
}

} // namespace Fernhollow::Enemy
