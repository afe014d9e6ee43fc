/*
 * Goes through the stages by id and throws a LoadError at the first requirement that fails, so the
 * stages after a broken one are not looked at. For each stage the field data file is tested first,
 * then the music name, then the timeline. The timeline pass compares clips in pairs through one
 * helper, first over the boss clips of all tracks together and then track by track. No state is
 * kept between calls.
 */
#include "game/run/StageContentCheck.h"

#include "engine/core/LoadError.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/audio/AudioDatabase.h"
#include "game/bossfight/Boss.h"
#include "game/bossfight/BossTrack.h"
#include "game/common/StagesDatabase.h"
#include "game/gameplay/enemies/WaveAsset.h"
#include "game/gameplay/enemies/WaveTrack.h"
#include "game/gameplay/field/FieldTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Fernhollow {

using Engine::Core::LoadError;
using Engine::Timeline::TimelineClip;

namespace {

// Two clips that share any stretch of time (touching ends do not).
bool Overlap(const TimelineClip& a, const TimelineClip& b) { return a.Start() < b.End() && b.Start() < a.End(); }

// Times are cut to whole seconds for the message: a clip from 12.9 to 30.5 reads as (12 to 30 s).
// Two clips that overlap by less than a second can therefore look as if they only touch.
std::string Span(const TimelineClip& clip)
{
    return "\"" + clip.Name() + "\" (" + std::to_string(static_cast<int>(clip.Start())) + " to " +
        std::to_string(static_cast<int>(clip.End())) + " s)";
}

void CheckApart(const std::vector<const TimelineClip*>& clips, const std::string& origin, const std::string& what)
{
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Starting at i + 1 tests each pair once and keeps a clip from being compared with itself;
        // four clips give six tests.
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            if (Overlap(*clips[i], *clips[j])) {
                throw LoadError(origin, "timeline",
                                what + " " + Span(*clips[i]) + " and " + Span(*clips[j]) + " overlap");
            }
        }
    }
}

} // namespace

void StageContentCheck::CheckTimeline(const StageData& stage)
{
    const Engine::Timeline::TimelineAsset* timeline = stage.Timeline().get();
    if (timeline == nullptr) {
        throw LoadError(stage.Origin(), "timeline", "is not loaded");
    }
    if (timeline->ClipsOf<Enemy::WaveTrack, Enemy::WaveAsset>().empty()) {
        throw LoadError(stage.Origin(), "timeline", "has no wave clip: the stage would spawn no enemy");
    }
    // The director pauses for one fight at a time.
    CheckApart(timeline->ClipsOf<Timeline::BossTrack, Timeline::Boss>(), stage.Origin(), "boss clips");
    // On any other track than a wave track one clip is in force at a time
    // (two zooms at once would fight over the camera).
    for (const auto& track : timeline->Tracks()) {
        // Waves may run at the same time, so their tracks are exempt. The dynamic_cast also
        // exempts tracks of a class derived from WaveTrack.
        if (dynamic_cast<const Enemy::WaveTrack*>(track.get()) != nullptr) {
            continue;
        }
        std::vector<const TimelineClip*> clips;
        for (const TimelineClip& clip : track->Clips()) {
            clips.push_back(&clip);
        }
        CheckApart(clips, stage.Origin(), "clips of track \"" + track->Name() + "\"");
    }
}

void StageContentCheck::Check(const StagesDatabase& stages, const std::filesystem::path& contentRoot,
                              const Audio::AudioDatabase* audio)
{
    for (int id = 0; id < stages.StagesCount(); ++id) {
        const StageData& stage = *stages.GetStage(id);
        const std::filesystem::path field =
            contentRoot / Field::FieldTemplates::FIELD_DATA_FOLDER / (stage.StageFieldData() + ".json");
        std::error_code error;
        // The error_code overload returns false when the path cannot be examined, instead of
        // throwing a filesystem_error, so that case also ends in a LoadError that names the stage.
        if (!std::filesystem::is_regular_file(field, error)) {
            throw LoadError(stage.Origin(), "stageFieldData",
                            "no field data \"" + stage.StageFieldData() + "\" (" + field.string() + ")");
        }
        // Without an audio database the music name goes unchecked, while the field data and
        // timeline checks still run.
        if (audio != nullptr && stage.UseCustomMusic()) {
            const auto& sounds = audio->Sounds();
            const bool known = std::any_of(sounds.begin(), sounds.end(),
                                           [&stage](const auto& sound) { return sound.Name() == stage.MusicName(); });
            if (!known) {
                throw LoadError(stage.Origin(), "musicName", "\"" + stage.MusicName() + "\" is not a sound");
            }
        }
        CheckTimeline(stage);
    }
}

} // namespace Fernhollow
