#include "game/common/pools/PoolsDatabase.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Templates.h"
#include "game/common/helpers/ContentError.h"

#include <algorithm>
#include <set>
#include <string>

namespace Fernhollow::Pool {

std::vector<PoolData> PoolsDatabase::Load(const std::filesystem::path& file)
{
    using Reader = Engine::Core::JsonReader<Extensions::ContentError>;
    const std::string origin = file.string();
    const nlohmann::json json = Reader::ParseFile(origin);
    Reader::ExpectObject(json, origin, "", {"pools"});
    if (!json.contains("pools") || !json["pools"].is_array()) {
        throw Extensions::ContentError(origin, "pools", "missing, or not a list");
    }
    const nlohmann::json& entries = json["pools"];
    if (entries.size() > MAX_POOLS) {
        throw Extensions::ContentError(origin, "pools", "more than " + std::to_string(MAX_POOLS) + " pools");
    }
    std::vector<PoolData> pools;
    std::set<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string entry = Reader::Index("pools", i);
        Reader::ExpectObject(entries[i], origin, entry, {"name", "template", "size"});
        PoolData data;
        data.name = Reader::RequiredString(entries[i], "name", origin, entry);
        const std::string templateName = Reader::RequiredString(entries[i], "template", origin, entry);
        data.size = Reader::Int(entries[i], "size", 0, origin, entry);
        if (data.name.empty()) {
            throw Extensions::ContentError(origin, Reader::Field(entry, "name"), "must not be empty");
        }
        if (!names.insert(data.name).second) {
            throw Extensions::ContentError(origin, Reader::Field(entry, "name"), "\"" + data.name + "\" is used twice");
        }
        if (!Engine::Core::Templates::Exists(templateName)) {
            throw Extensions::ContentError(origin, Reader::Field(entry, "template"),
                                           "no template is registered as \"" + templateName + "\"");
        }
        if (data.size < 0 || data.size > MAX_SIZE) {
            throw Extensions::ContentError(origin, Reader::Field(entry, "size"),
                                           "must be 0 to " + std::to_string(MAX_SIZE));
        }
        data.objectTemplate = ObjectTemplate(templateName);
        pools.push_back(std::move(data));
    }
    for (std::string_view required : REQUIRED_POOLS) {
        if (!names.contains(std::string(required))) {
            throw Extensions::ContentError(origin, "pools",
                                           "the pool \"" + std::string(required) + "\" is asked for by the game but not authored");
        }
    }
    return pools;
}

} // namespace Fernhollow::Pool
