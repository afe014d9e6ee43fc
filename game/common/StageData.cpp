#include "game/common/StageData.h"

#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineLoadError.h"
#include "game/run/StageTimelineKinds.h"
#include "game/common/helpers/JsonFields.h"

namespace Fernhollow {

using Extensions::JsonFields;

std::shared_ptr<const StageData> StageData::Load(const std::filesystem::path& file)
{
    const std::string origin = file.string();
    const JsonFields::Json root = JsonFields::ParseFile(file);
    const JsonFields fields(root, origin, "",
                            {"icon", "displayName", "timeline", "stageType", "stageFieldData", "spawnProp",
                             "removePropFromBossfight", "spotlightColor", "spotlightShadowColor", "enemyDamage",
                             "enemyHP", "useCustomMusic", "musicName"});

    auto stage = std::make_shared<StageData>();
    stage->origin = origin;
    stage->icon = fields.NonEmptyText("icon");
    stage->displayName = fields.NonEmptyText("displayName");

    const std::string timelinePath = fields.NonEmptyText("timeline");
    const std::string typeName = fields.Text("stageType");
    const auto type = StageTypeFromName(typeName);
    if (!type) {
        fields.Fail("stageType", "unknown stage type '" + typeName +
                                     "' (known: Endless, VerticalEndless, HorizontalEndless, Rect)");
    }
    stage->stageType = *type;
    stage->stageFieldData = fields.NonEmptyText("stageFieldData");
    stage->spawnProp = fields.Bool("spawnProp");
    stage->removePropFromBossfight = fields.Bool("removePropFromBossfight");
    stage->spotlightColor = fields.Colour("spotlightColor");
    stage->spotlightShadowColor = fields.Colour("spotlightShadowColor");
    stage->enemyDamage = fields.Number("enemyDamage", MIN_MULTIPLIER, MAX_MULTIPLIER);
    stage->enemyHP = fields.Number("enemyHP", MIN_MULTIPLIER, MAX_MULTIPLIER);
    stage->useCustomMusic = fields.Bool("useCustomMusic");
    stage->musicName = fields.Text("musicName");
    if (stage->useCustomMusic && stage->musicName.empty()) {
        fields.Fail("musicName", "must name the music when useCustomMusic is true");
    }

    // The kinds must be known before the timeline's tracks can be read.
    ::Fernhollow::Timeline::StageTimelineKinds::Register();
    const std::filesystem::path timelineFile = file.parent_path() / timelinePath;
    try {
        stage->timeline = Engine::Timeline::TimelineAsset::Load(timelineFile.string());
    } catch (const Engine::Timeline::TimelineLoadError& e) {
        fields.Fail("timeline", e.what());
    }
    return stage;
}

} // namespace Fernhollow
