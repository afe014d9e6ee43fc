#pragma once

#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TrackAsset.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Timeline {

// A timeline read from content/: typed tracks of clips. The file:
//   { "duration": 600,                      optional; else the end of the last clip
//     "tracks": [
//       { "kind": "WaveTrack", "name": "Bats", ...the track kind's fields...,
//         "clips": [ { "kind": "BurstWave", "name": "opening", "start": 0,
//                      "duration": 30, ...the clip kind's fields... } ] } ] }
// Kinds must be registered (TimelineKinds); starts are >= 0, durations > 0,
// no clip ends after the duration, and every field is one its kind reads.
class TimelineAsset {
public:
    // Throw Engine::Core::LoadError naming `origin` (the path for Load).
    static std::shared_ptr<TimelineAsset> Load(const std::string& path);
    static std::shared_ptr<TimelineAsset> Parse(std::string_view text, const std::string& origin);

    const std::string& Origin() const { return origin; }
    double Duration() const { return duration; }
    const std::vector<std::unique_ptr<TrackAsset>>& Tracks() const { return tracks; }

    // Clips whose asset is a K, from every track that is a T: track order,
    // then clip order within a track.
    template <class T, class K>
    std::vector<const TimelineClip*> ClipsOf() const;
    // The same selection's assets.
    template <class T, class K>
    std::vector<K*> AssetsOf() const;

private:
    static std::shared_ptr<TimelineAsset> Read(const nlohmann::json& root, const std::string& origin);

    std::string origin;
    double duration = 0.0;
    std::vector<std::unique_ptr<TrackAsset>> tracks;
};

template <class T, class K>
std::vector<const TimelineClip*> TimelineAsset::ClipsOf() const
{
    std::vector<const TimelineClip*> result;
    for (const auto& track : tracks) {
        if (!dynamic_cast<const T*>(track.get())) {
            continue;
        }
        for (const TimelineClip& clip : track->Clips()) {
            if (clip.template AssetAs<K>()) {
                result.push_back(&clip);
            }
        }
    }
    return result;
}

template <class T, class K>
std::vector<K*> TimelineAsset::AssetsOf() const
{
    std::vector<K*> result;
    for (const TimelineClip* clip : ClipsOf<T, K>()) {
        result.push_back(clip->template AssetAs<K>());
    }
    return result;
}

} // namespace Engine::Timeline
