#pragma once

#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineDirector.h"

#include <vector>

namespace Fernhollow::Extensions {

// Queries over the timeline a director plays: the clips (or their assets) of
// one clip-asset type K taken from every track of type T, in track order and
// then clip order within a track. Other tracks and clips are skipped; a
// director without a timeline yields an empty list.
class ToolkitExtensions {
public:
    template <class T, class K>
    static std::vector<const Engine::Timeline::TimelineClip*>
    GetClips(const Engine::Timeline::TimelineDirector& director)
    {
        std::vector<const Engine::Timeline::TimelineClip*> result;
        const auto& asset = director.Asset();
        if (!asset) {
            return result;
        }
        for (const auto& track : asset->Tracks()) {
            if (!dynamic_cast<const T*>(track.get())) {
                continue;
            }
            for (const Engine::Timeline::TimelineClip& clip : track->Clips()) {
                if (clip.template AssetAs<K>()) {
                    result.push_back(&clip);
                }
            }
        }
        return result;
    }

    template <class T, class K>
    static std::vector<K*> GetAssets(const Engine::Timeline::TimelineDirector& director)
    {
        std::vector<K*> result;
        for (const Engine::Timeline::TimelineClip* clip : GetClips<T, K>(director)) {
            result.push_back(clip->template AssetAs<K>());
        }
        return result;
    }
};

} // namespace Fernhollow::Extensions
