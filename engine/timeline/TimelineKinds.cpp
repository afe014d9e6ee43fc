/*
 * Keeps two process-wide tables, one for tracks and one for clips, that map a kind name to a
 * factory. Registration fills them, and each Make call looks a name up and runs the factory it
 * finds. The tables are separate, so one name can be both a track and a clip kind.
 */
#include "engine/timeline/TimelineKinds.h"

#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/TrackAsset.h"

#include <map>

namespace Engine::Timeline {

namespace {

struct Registry {
    // std::less<> lets find take a string_view as it is, without building a std::string for each
    // lookup.
    std::map<std::string, TimelineKinds::TrackFactory, std::less<>> tracks;
    std::map<std::string, TimelineKinds::ClipFactory, std::less<>> clips;
};

Registry& R()
{
    // Built on first use, so registration from static initialisers works in whatever order they
    // run.
    static Registry registry;
    return registry;
}

} // namespace

void TimelineKinds::RegisterTrack(std::string kind, TrackFactory factory)
{
    R().tracks[std::move(kind)] = std::move(factory);
}

void TimelineKinds::RegisterClip(std::string kind, ClipFactory factory)
{
    R().clips[std::move(kind)] = std::move(factory);
}

bool TimelineKinds::HasTrack(std::string_view kind) { return R().tracks.find(kind) != R().tracks.end(); }

bool TimelineKinds::HasClip(std::string_view kind) { return R().clips.find(kind) != R().clips.end(); }

std::unique_ptr<TrackAsset> TimelineKinds::MakeTrack(std::string_view kind)
{
    const auto it = R().tracks.find(kind);
    return it == R().tracks.end() ? nullptr : it->second();
}

std::shared_ptr<ClipAsset> TimelineKinds::MakeClip(std::string_view kind)
{
    const auto it = R().clips.find(kind);
    return it == R().clips.end() ? nullptr : it->second();
}

void TimelineKinds::Clear()
{
    R().tracks.clear();
    R().clips.clear();
}

} // namespace Engine::Timeline
