#pragma once

#include "game/common/pools/ObjectTemplate.h"
#include "game/gameplay/field/StagePropData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Fernhollow::Field {

// What a stage's field is built from: the ground chunk templates, the border
// and corner pieces of corridors and arenas, and the props.
//
// content/field/<stage>.json (every field required; a template not used by
// the stage is null):
//   { "legacyBackground": "Forest Ground A",
//     "backgrounds": ["Forest Ground A", "Forest Ground B"],
//     "topBorder": null, "bottomBorder": null, "leftBorder": null, "rightBorder": null,
//     "topRightCorner": null, "topLeftCorner": null, "bottomRightCorner": null, "bottomLeftCorner": null,
//     "propChances": [ { "prop": "Forest Tree", "maxAmount": 2, "chance": 60 } ] }
class StageFieldData {
public:
    static constexpr std::size_t MAX_BACKGROUNDS = 32;
    static constexpr std::size_t MAX_PROPS = 64;
    static constexpr std::int32_t MAX_PROP_AMOUNT = 64;

    Pool::ObjectTemplate legacyBackground;
    std::vector<Pool::ObjectTemplate> backgrounds;
    Pool::ObjectTemplate topBorder;
    Pool::ObjectTemplate bottomBorder;
    Pool::ObjectTemplate leftBorder;
    Pool::ObjectTemplate rightBorder;
    Pool::ObjectTemplate topRightCorner;
    Pool::ObjectTemplate topLeftCorner;
    Pool::ObjectTemplate bottomRightCorner;
    Pool::ObjectTemplate bottomLeftCorner;
    std::vector<StagePropData> propChances;

    // The background templates when there is at least one, else the legacy one alone.
    std::vector<Pool::ObjectTemplate> EffectiveBackgrounds() const;

    // Throws Engine::Core::LoadError naming the file and the field.
    static StageFieldData Load(const std::filesystem::path& file);
    static StageFieldData Parse(std::string_view jsonText, const std::string& origin);
    // For a field record written inside another asset (a stage); `path` prefixes the field names.
    static StageFieldData FromJson(const nlohmann::json& json, const std::string& origin, const std::string& path);

    // Every template named here is registered with the engine; throws
    // Engine::Core::LoadError naming `origin` and the first one that is not.
    void CheckTemplates(const std::string& origin) const;
};

} // namespace Fernhollow::Field
