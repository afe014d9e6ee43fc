/*
 * Turns timeline JSON into a tree of tracks and clips, stopping at the first problem with an error
 * that names the entry at fault. Both entry points parse and then share one reader, which goes
 * track by track and clip by clip. Each object is made by its registered kind, reads its own
 * fields, and is then checked for fields nobody asked for. The latest clip end seen on the way
 * supplies or checks the total duration.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/TimelineKinds.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace Engine::Timeline {

using Json = nlohmann::json;

namespace {

// No stage runs for a day; a time beyond that is a typo, and two huge finite
// times can add up to an infinite end.
constexpr double MAX_SECONDS = 24.0 * 60.0 * 60.0;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "\"" + s + "\"".
std::string Quoted(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    out.append(s);
    out.push_back('"');
    return out;
}

std::string Seconds(double t)
{
    // The stream's default format drops trailing zeros, so 86400.0 reads "86400 s" and 12.5 reads
    // "12.5 s".
    std::ostringstream out;
    out << t << " s";
    return out.str();
}

// "tracks[1] \"Bosses\"" / "tracks[1] \"Bosses\".clips[0] \"Crab\""
std::string EntryName(std::string base, std::size_t index, const Json& object)
{
    base.push_back('[');
    base.append(std::to_string(index));
    base.push_back(']');
    // Runs before the entry's shape is checked, so anything but an object with a string name is
    // labelled by its index alone.
    if (object.is_object()) {
        if (const auto it = object.find("name"); it != object.end() && it->is_string()) {
            base.push_back(' ');
            base.append(Quoted(it->get<std::string>()));
        }
    }
    return base;
}

std::string ReadKind(const Core::JsonReader& fields)
{
    std::string kind = fields.String("kind");
    // As with the other checks here, the code after Fail counts on it not returning; a null track,
    // for one, would be dereferenced next.
    if (kind.empty()) {
        fields.Fail("kind", "must not be empty");
    }
    return kind;
}

// The kind's own reader may throw anything; keep the file and entry in the message.
template <class Fn>
void WithContext(const Core::JsonReader& fields, Fn fn)
{
    // A LoadError passes through unchanged, keeping the place it already names. Its handler has to
    // stay first, or one derived from std::exception would be wrapped a second time.
    try {
        fn();
    } catch (const Core::LoadError&) {
        throw;
    } catch (const std::exception& e) {
        fields.Fail(e.what());
    }
}

} // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::Load(const std::string& path)
{
    return Read(Core::JsonReader::ParseFile(path), path);
}

std::shared_ptr<TimelineAsset> TimelineAsset::Parse(std::string_view text, const std::string& origin)
{
    return Read(Core::JsonReader::ParseText(text, origin), origin);
}

std::shared_ptr<TimelineAsset> TimelineAsset::Read(const Json& root, const std::string& origin)
{
    if (!root.is_object()) {
        throw Core::LoadError(origin, "", "must be a JSON object");
    }

    auto asset = std::make_shared<TimelineAsset>();
    asset->origin = origin;
    Core::JsonReader top(root, origin, "");
    const Json& tracks = top.Required("tracks");
    if (!tracks.is_array()) {
        top.Fail("tracks", "must be a list");
    }

    double lastEnd = 0.0;
    bool hasClips = false;
    std::string lastClipEntry;
    for (std::size_t ti = 0; ti < tracks.size(); ++ti) {
        const Json& trackJson = tracks[ti];
        const std::string trackEntry = EntryName("tracks", ti, trackJson);
        Core::JsonReader trackFields(trackJson, origin, trackEntry);
        const std::string trackKind = ReadKind(trackFields);
        std::unique_ptr<TrackAsset> track = TimelineKinds::MakeTrack(trackKind);
        if (!track) {
            trackFields.Fail("track kind " + Quoted(trackKind) + " is not registered");
        }
        // Kind and name are set before the track's own Read runs, so that code can already use
        // them.
        track->kind = trackKind;
        track->name = trackFields.String("name", "");
        WithContext(trackFields, [&] { track->Read(trackFields); });

        // A track without "clips" is valid and stays empty; the null pointer makes the loop below
        // run zero times.
        const Json* clips = trackFields.Has("clips") ? &trackFields.Required("clips") : nullptr;
        if (clips && !clips->is_array()) {
            trackFields.Fail("clips", "must be a list");
        }
        for (std::size_t ci = 0; clips && ci < clips->size(); ++ci) {
            const Json& clipJson = (*clips)[ci];
            const std::string clipEntry = EntryName(trackEntry + ".clips", ci, clipJson);
            Core::JsonReader clipFields(clipJson, origin, clipEntry);
            const std::string clipKind = ReadKind(clipFields);
            std::shared_ptr<ClipAsset> clipAsset = TimelineKinds::MakeClip(clipKind);
            if (!clipAsset) {
                clipFields.Fail("clip kind " + Quoted(clipKind) + " is not registered");
            }
            clipAsset->kind = clipKind;
            const double start = clipFields.Double("start");
            const double length = clipFields.Double("duration");
            if (start < 0.0) {
                clipFields.Fail("start", "must not be negative");
            }
            // Written as a negated <= so that NaN fails too: NaN < 0.0 is false and slips past the
            // check above, but !(NaN <= MAX_SECONDS) is true.
            if (!(start <= MAX_SECONDS)) {
                clipFields.Fail("start", "must be at most " + Seconds(MAX_SECONDS) + " (24 h)");
            }
            if (length <= 0.0) {
                clipFields.Fail("duration", "must be positive");
            }
            if (!(length <= MAX_SECONDS)) {
                clipFields.Fail("duration", "must be at most " + Seconds(MAX_SECONDS) + " (24 h)");
            }
            // Each value can pass alone while the sum does not: 86000 + 500 ends at 86500, over
            // the limit of 86400.
            if (!(start + length <= MAX_SECONDS)) {
                clipFields.Fail("ends at " + Seconds(start + length) + ", after " + Seconds(MAX_SECONDS) + " (24 h)");
            }
            const std::string clipName = clipFields.String("name", "");
            WithContext(clipFields, [&] { clipAsset->Read(clipFields); });
            // Must follow the kind's Read and the name lookup, since a field not yet asked for
            // would count as unknown.
            clipFields.CheckAllRead();
            // Asked after Read, so a track can judge the clip by its loaded data, and before the
            // asset is moved into the clip below.
            if (!track->Accepts(*clipAsset)) {
                clipFields.Fail("a " + Quoted(trackKind) + " track does not take " + Quoted(clipKind) + " clips");
            }
            // Clips are stored by value, so growing the list moves them. Pointers to clips may be
            // taken only once loading is done.
            track->clips.emplace_back(clipName, start, length, std::move(clipAsset));
            // With >= a tie goes to the later clip in file order: ends of 30, 45 and 45 leave the
            // third clip's entry for the message below.
            if (track->clips.back().End() >= lastEnd) {
                lastEnd = track->clips.back().End();
                hasClips = true;
                lastClipEntry = clipEntry;
            }
        }
        trackFields.CheckAllRead();
        asset->tracks.push_back(std::move(track));
    }

    // Without an explicit duration the timeline ends with its last clip, or at 0 when there are no
    // clips.
    asset->duration = lastEnd;
    if (top.Has("duration")) {
        const double duration = top.Double("duration");
        if (duration < 0.0) {
            top.Fail("duration", "must not be negative");
        }
        if (!(duration <= MAX_SECONDS)) {
            top.Fail("duration", "must be at most " + Seconds(MAX_SECONDS) + " (24 h)");
        }
        // Thrown directly so that the message names the clip and not the top level. With a last
        // end of 45, a duration of 40 fails, 45 passes, and 60 leaves 15 seconds with no clip.
        if (hasClips && lastEnd > duration) {
            throw Core::LoadError(origin, lastClipEntry,
                                  "ends at " + Seconds(lastEnd) + ", after the timeline's duration of " +
                                      Seconds(duration));
        }
        asset->duration = duration;
    }
    top.CheckAllRead();
    return asset;
}

} // namespace Engine::Timeline
