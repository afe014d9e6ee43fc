/*
 * Loads one stage from a JSON file and hands it out as a shared, read-only object. Load parses the
 * file, checks and copies the fields one at a time, then registers the timeline kinds and loads
 * the timeline the stage points to. The timeline comes last, so a bad plain field is reported
 * before that second file is opened.
 */
#include "game/common/StageData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/run/StageTimelineKinds.h"

namespace Fernhollow {

using Engine::Core::JsonReader;

std::shared_ptr<const StageData> StageData::Load(const std::filesystem::path& file)
{
    const std::string origin = file.string();
    const JsonReader::Json root = JsonReader::ParseFile(file);
    // This list holds the accepted keys; a new field has to be added here as well as read below.
    const JsonReader fields(root, origin, "",
                            {"icon", "displayName", "timeline", "stageType", "stageFieldData", "spawnProp",
                             "removePropFromBossfight", "spotlightColor", "spotlightShadowColor", "enemyDamage",
                             "enemyHP", "useCustomMusic", "musicName"});

    auto stage = std::make_shared<StageData>();
    stage->origin = origin;
    stage->icon = fields.NonEmptyString("icon");
    stage->displayName = fields.NonEmptyString("displayName");

    const std::string timelinePath = fields.NonEmptyString("timeline");
    // Empty text is let through here because the name lookup turns it down with the list of known
    // types.
    const std::string typeName = fields.String("stageType");
    const auto type = StageTypeFromName(typeName);
    if (!type) {
        fields.Fail("stageType",
                    "unknown stage type '" + typeName + "' (known: Endless, VerticalEndless, HorizontalEndless, Rect)");
    }
    stage->stageType = *type;
    stage->stageFieldData = fields.NonEmptyString("stageFieldData");
    stage->spawnProp = fields.Bool("spawnProp");
    stage->removePropFromBossfight = fields.Bool("removePropFromBossfight");
    stage->spotlightColor = fields.Colour("spotlightColor");
    stage->spotlightShadowColor = fields.Colour("spotlightShadowColor");
    stage->enemyDamage = fields.Number("enemyDamage", MIN_MULTIPLIER, MAX_MULTIPLIER);
    stage->enemyHP = fields.Number("enemyHP", MIN_MULTIPLIER, MAX_MULTIPLIER);
    stage->useCustomMusic = fields.Bool("useCustomMusic");
    stage->musicName = fields.String("musicName");
    // This rule spans two fields, so it runs once both have been read.
    if (stage->useCustomMusic && stage->musicName.empty()) {
        fields.Fail("musicName", "must name the music when useCustomMusic is true");
    }

    // The kinds must be known before the timeline's tracks can be read.
    ::Fernhollow::Timeline::StageTimelineKinds::Register();
    // The path starts from the stage file's folder: "a/b.json" in content/stages/x.json gives
    // content/stages/a/b.json. An absolute path would replace the folder altogether.
    const std::filesystem::path timelineFile = file.parent_path() / timelinePath;
    try {
        stage->timeline = Engine::Timeline::TimelineAsset::Load(timelineFile.string());
    } catch (const Engine::Core::LoadError& e) {
        fields.Fail("timeline", e.what());
    }
    return stage;
}

} // namespace Fernhollow
