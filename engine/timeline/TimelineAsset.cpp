/*
 * Reads a timeline from JSON text and builds its tracks and clips, refusing the input on the first
 * problem. Load fetches the bytes and hands them to Parse, which checks size, nesting depth and
 * root type before it looks at a field. Each track and clip is then made from its kind, reads its
 * own fields through a TimelineFields, and is checked for keys that were not read. The latest clip
 * end is kept along the way and settles the duration last.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/TimelineFields.h"
#include "engine/timeline/TimelineKinds.h"
#include "engine/timeline/TimelineLoadError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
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
    if (object.is_object()) {
        // A name that is not a string is skipped here, since this label is built before the fields
        // are checked; the later read of "name" reports it.
        if (const auto it = object.find("name"); it != object.end() && it->is_string()) {
            base.push_back(' ');
            base.append(Quoted(it->get<std::string>()));
        }
    }
    return base;
}

std::string ReadKind(const TimelineFields& fields)
{
    std::string kind = fields.String("kind");
    if (kind.empty()) {
        fields.FailField("kind", "must not be empty");
    }
    return kind;
}

// The kind's own reader may throw anything; keep the file and entry in the message.
template <class Fn>
void WithContext(const TimelineFields& fields, Fn fn)
{
    try {
        fn();
    } catch (const TimelineLoadError&) {
        // Rethrown as it is: the error already carries an entry, perhaps a nested object's, and
        // Fail would put the outer entry in its place.
        throw;
    } catch (const std::exception& e) {
        fields.Fail(e.what());
    }
}

} // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::Load(const std::string& path)
{
    // Binary mode keeps line ends untranslated, so the size measured below matches the bytes that
    // read delivers.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw TimelineLoadError(path, "", "cannot be opened");
    }
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0 || static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
        throw TimelineLoadError(path, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    return Parse(text, path);
}

std::shared_ptr<TimelineAsset> TimelineAsset::Parse(std::string_view text, const std::string& origin)
{
    if (text.size() > MAX_FILE_BYTES) {
        throw TimelineLoadError(origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    bool tooDeep = false;
    // Once a level is too deep the callback rejects everything that follows, so the parser scans
    // on without storing more. The flag keeps the reason, because a rejected value raises no error
    // of its own.
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > MAX_DEPTH) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    Json root;
    try {
        root = Json::parse(text.begin(), text.end(), limit);
    } catch (const Json::exception& e) {
        throw TimelineLoadError(origin, "", std::string("not valid JSON: ") + e.what());
    }
    // Must come before the object test: rejected values leave the root discarded, which would be
    // reported as not being an object.
    if (tooDeep) {
        throw TimelineLoadError(origin, "", "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    if (!root.is_object()) {
        throw TimelineLoadError(origin, "", "must be a JSON object");
    }

    auto asset = std::make_shared<TimelineAsset>();
    asset->origin = origin;
    TimelineFields top(root, origin, "", {"tracks", "duration"});
    const Json& tracks = top.Raw("tracks");
    if (!tracks.is_array()) {
        top.FailField("tracks", "must be a list");
    }

    double lastEnd = 0.0;
    bool hasClips = false;
    std::string lastClipEntry;
    for (std::size_t ti = 0; ti < tracks.size(); ++ti) {
        const Json& trackJson = tracks[ti];
        const std::string trackEntry = EntryName("tracks", ti, trackJson);
        TimelineFields trackFields(trackJson, origin, trackEntry, {"clips"});
        const std::string trackKind = ReadKind(trackFields);
        std::unique_ptr<TrackAsset> track = TimelineKinds::MakeTrack(trackKind);
        if (!track) {
            trackFields.Fail("track kind " + Quoted(trackKind) + " is not registered");
        }
        track->kind = trackKind;
        track->name = trackFields.String("name", "");
        WithContext(trackFields, [&] { track->Read(trackFields); });

        const Json* clips = trackFields.Has("clips") ? &trackFields.Raw("clips") : nullptr;
        if (clips && !clips->is_array()) {
            trackFields.FailField("clips", "must be a list");
        }
        for (std::size_t ci = 0; clips && ci < clips->size(); ++ci) {
            const Json& clipJson = (*clips)[ci];
            const std::string clipEntry = EntryName(trackEntry + ".clips", ci, clipJson);
            TimelineFields clipFields(clipJson, origin, clipEntry);
            const std::string clipKind = ReadKind(clipFields);
            std::shared_ptr<ClipAsset> clipAsset = TimelineKinds::MakeClip(clipKind);
            if (!clipAsset) {
                clipFields.Fail("clip kind " + Quoted(clipKind) + " is not registered");
            }
            clipAsset->kind = clipKind;
            const double start = clipFields.Double("start");
            const double length = clipFields.Double("duration");
            if (start < 0.0) {
                clipFields.FailField("start", "must not be negative");
            }
            if (!(start <= MAX_SECONDS)) {
                clipFields.FailField("start", "must be at most " + Seconds(MAX_SECONDS) + " (24 h)");
            }
            // A zero-length clip could never contain the playhead, because Contains excludes the
            // end.
            if (length <= 0.0) {
                clipFields.FailField("duration", "must be positive");
            }
            if (!(length <= MAX_SECONDS)) {
                clipFields.FailField("duration", "must be at most " + Seconds(MAX_SECONDS) + " (24 h)");
            }
            // Each value can pass alone while the sum does not: start 86000 and duration 500 end
            // at 86500, past 86400. Both are finite and bounded by now, so the sum cannot
            // overflow.
            if (!(start + length <= MAX_SECONDS)) {
                clipFields.Fail("ends at " + Seconds(start + length) + ", after " + Seconds(MAX_SECONDS) + " (24 h)");
            }
            const std::string clipName = clipFields.String("name", "");
            WithContext(clipFields, [&] { clipAsset->Read(clipFields); });
            // Runs after Read, when the keys the kind knows have been marked; a misspelt one is
            // still unmarked and fails.
            clipFields.CheckAllRead();
            // Accepts sees the clip after it has read its fields, and before ownership moves to
            // the track in the emplace_back below.
            if (!track->Accepts(*clipAsset)) {
                clipFields.Fail("a " + Quoted(trackKind) + " track does not take " + Quoted(clipKind) + " clips");
            }
            track->clips.emplace_back(clipName, start, length, std::move(clipAsset));
            // With >=, a later clip with the same end takes over as the one named in the duration
            // error. As starts are at least 0 and lengths positive, the first clip passes against
            // the initial 0.
            if (track->clips.back().End() >= lastEnd) {
                lastEnd = track->clips.back().End();
                hasClips = true;
                lastClipEntry = clipEntry;
            }
        }
        trackFields.CheckAllRead();
        asset->tracks.push_back(std::move(track));
    }

    asset->duration = lastEnd;
    if (top.Has("duration")) {
        const double duration = top.Double("duration");
        if (duration < 0.0) {
            top.FailField("duration", "must not be negative");
        }
        if (!(duration <= MAX_SECONDS)) {
            top.FailField("duration", "must be at most " + Seconds(MAX_SECONDS) + " (24 h)");
        }
        // An authored duration may outlast the clips but not cut them: with a latest end of 45, a
        // duration of 60 is kept and 40 fails, naming the clip that ends at 45.
        if (hasClips && lastEnd > duration) {
            throw TimelineLoadError(origin, lastClipEntry,
                                    "ends at " + Seconds(lastEnd) + ", after the timeline's duration of " +
                                        Seconds(duration));
        }
        asset->duration = duration;
    }
    top.CheckAllRead();
    return asset;
}

} // namespace Engine::Timeline
