/*
 * Reads the pool list from a JSON file and checks it before handing it on: each entry needs a name
 * that no other entry has and a registered template, and the required names must all be present. A
 * breach throws, so the caller gets a complete list or none.
 */
#include "game/common/pools/PoolsDatabase.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Templates.h"

#include <algorithm>
#include <set>
#include <string>

namespace Fernhollow::Pool {

std::vector<PoolData> PoolsDatabase::Load(const std::filesystem::path& file)
{
    using Engine::Core::JsonReader;
    const std::string origin = file.string();
    const nlohmann::json json = JsonReader::ParseFile(origin);
    const JsonReader root(json, origin, "");
    root.Array("pools", MAX_POOLS);
    std::vector<PoolData> pools;
    std::set<std::string> names;
    for (const JsonReader& entry : root.Objects("pools")) {
        PoolData data;
        data.name = entry.NonEmptyString("name");
        const std::string templateName = entry.String("template");
        data.size = static_cast<int>(entry.Integer("size", 0, 0, MAX_SIZE));
        if (!names.insert(data.name).second) {
            entry.Fail("name", "\"" + data.name + "\" is used twice");
        }
        // Templates must be registered before Load runs, because the lookup happens here and not
        // when a pool first clones.
        if (!Engine::Core::Templates::Exists(templateName)) {
            entry.Fail("template", "no template is registered as \"" + templateName + "\"");
        }
        data.objectTemplate = ObjectTemplate(templateName);
        pools.push_back(std::move(data));
    }
    root.CheckAllRead();
    for (std::string_view required : REQUIRED_POOLS) {
        // The set is keyed by std::string, so the view is converted for the lookup.
        if (!names.contains(std::string(required))) {
            root.Fail("pools", "the pool \"" + std::string(required) + "\" is asked for by the game but not authored");
        }
    }
    return pools;
}

} // namespace Fernhollow::Pool
