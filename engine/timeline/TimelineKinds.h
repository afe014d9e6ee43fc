#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::Timeline {

class ClipAsset;
class TrackAsset;

// The track and clip kinds the game plays (waves, bosses, camera, ...), by the
// name timeline files use in their "kind" fields. A timeline naming an
// unregistered kind does not load.
class TimelineKinds {
public:
    using TrackFactory = std::function<std::unique_ptr<TrackAsset>()>;
    using ClipFactory = std::function<std::shared_ptr<ClipAsset>()>;

    // A later registration of the same name replaces the earlier one.
    static void RegisterTrack(std::string kind, TrackFactory factory);
    static void RegisterClip(std::string kind, ClipFactory factory);

    template <class T>
    static void RegisterTrack(std::string kind)
    {
        static_assert(std::is_base_of_v<TrackAsset, T>);
        RegisterTrack(std::move(kind), [] { return std::unique_ptr<TrackAsset>(std::make_unique<T>()); });
    }
    template <class K>
    static void RegisterClip(std::string kind)
    {
        static_assert(std::is_base_of_v<ClipAsset, K>);
        RegisterClip(std::move(kind), [] { return std::shared_ptr<ClipAsset>(std::make_shared<K>()); });
    }

    static bool HasTrack(std::string_view kind);
    static bool HasClip(std::string_view kind);
    // Null for an unknown kind.
    static std::unique_ptr<TrackAsset> MakeTrack(std::string_view kind);
    static std::shared_ptr<ClipAsset> MakeClip(std::string_view kind);
    static void Clear();
};

} // namespace Engine::Timeline
