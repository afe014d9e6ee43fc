/*
 * Reads an authored particle effect from JSON into settings and refuses bad values with a
 * Core::LoadError that names the origin and the entry. FromJson does the work with the helpers
 * above it; LoadFile parses a file and hands it on, and Shared keeps one loaded copy for each
 * path. The overloads without a sprite library use the render system's own. Duration has to be
 * read before the bursts, because their times are checked against it.
 */
#include "engine/particles/ParticleSystemSettings.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/particles/ParticleJson.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace Engine::Particles {

using Json = nlohmann::json;

namespace {

// The error text for maxParticles is built from this constant, so the two stay in step.
constexpr int MAX_PARTICLES_LIMIT = 100000;
// Beyond these an effect is a typo; they keep emission arithmetic in int range
// and a burst's cycles walkable.
constexpr float MAX_RATE_OVER_TIME = 100000.0f; // particles per second
constexpr int MAX_BURST_CYCLES = 10000;

// Reads a number as a constant range and a two-number list as [min, max]. A missing key returns
// the fallback untouched, while a list of another length or with non-numbers ends at the throw
// below.
MinMaxRange Range(const Json& object, std::string_view key, MinMaxRange fallback, const std::string& origin,
                  const std::string& entry)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    const std::string where = Core::JsonReader::Field(entry, key);
    if (it->is_number()) {
        return MinMaxRange(Core::JsonReader::NumberValue(*it, origin, where));
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        const float lo = Core::JsonReader::NumberValue((*it)[0], origin, Core::JsonReader::Index(where, 0));
        const float hi = Core::JsonReader::NumberValue((*it)[1], origin, Core::JsonReader::Index(where, 1));
        // Equal bounds are fine and act as a constant.
        if (lo > hi) {
            throw Core::LoadError(origin, where, "the minimum is above the maximum");
        }
        return {lo, hi};
    }
    throw Core::LoadError(origin, where, "must be a number or [min, max]");
}

// Testing the minimum is enough for the sign, because Range has already refused a minimum above
// the maximum. The negated comparison also refuses NaN, and the second test refuses an infinite
// upper bound.
MinMaxRange NonNegative(MinMaxRange r, const std::string& origin, const std::string& where)
{
    if (!(r.min >= 0.0f) || !std::isfinite(r.max)) {
        throw Core::LoadError(origin, where, "must be 0 or more");
    }
    return r;
}

// The type is read first because it decides the default radius; the other keys then override the
// defaults of ParticleShape. The range checks apply to every type, so a negative radius is refused
// even on a point, which does not use it.
ParticleShape ParseShape(const Json& j, const std::string& origin, const std::string& entry)
{
    Core::JsonReader::ExpectObject(
        j, origin, entry, {"type", "radius", "radiusThickness", "arc", "angle", "length", "rotation", "offset"});
    ParticleShape s;
    const std::string type = Core::JsonReader::OptionalString(j, "type", "point", origin, entry);
    if (type == "point") {
        s.type = ParticleShapeType::Point;
    } else if (type == "circle") {
        s.type = ParticleShapeType::Circle;
    } else if (type == "cone") {
        s.type = ParticleShapeType::Cone;
        // A cone without an authored radius starts all its particles from one spot, as Emit
        // multiplies the place across the base by the radius. With a radius of 0.5 the base runs
        // from -0.5 to 0.5. This must come before the radius is read below, or it would overwrite
        // the authored value.
        s.radius = 0.0f;
    } else if (type == "edge") {
        s.type = ParticleShapeType::Edge;
    } else {
        throw Core::LoadError(origin, Core::JsonReader::Field(entry, "type"),
                              "\"" + type + "\" is not a shape (point, circle, cone, edge)");
    }
    s.radius = Core::JsonReader::OptionalFloat(j, "radius", s.radius, origin, entry);
    s.radiusThickness = Core::JsonReader::OptionalFloat(j, "radiusThickness", s.radiusThickness, origin, entry);
    // Has no range check below; ParticleShape::Emit clamps it to 0..360 when it is used.
    s.arc = Core::JsonReader::OptionalFloat(j, "arc", s.arc, origin, entry);
    s.angle = Core::JsonReader::OptionalFloat(j, "angle", s.angle, origin, entry);
    s.length = Core::JsonReader::OptionalFloat(j, "length", s.length, origin, entry);
    s.rotation = Core::JsonReader::OptionalFloat(j, "rotation", s.rotation, origin, entry);
    if (const auto it = j.find("offset"); it != j.end()) {
        s.offset = ParticleJson::Vector(*it, origin, Core::JsonReader::Field(entry, "offset"));
    }
    if (s.radius < 0.0f || s.length < 0.0f) {
        throw Core::LoadError(origin, entry, "radius and length must be 0 or more");
    }
    if (s.radiusThickness < 0.0f || s.radiusThickness > 1.0f) {
        throw Core::LoadError(origin, Core::JsonReader::Field(entry, "radiusThickness"), "must be within 0..1");
    }
    if (s.angle < 0.0f || s.angle > 90.0f) {
        throw Core::LoadError(origin, Core::JsonReader::Field(entry, "angle"), "must be within 0..90 degrees");
    }
    return s;
}

// Expects a duration that has already been checked. The bursts keep the order of the list and are
// not sorted by time.
std::vector<ParticleBurst> ParseBursts(const Json& list, float duration, const std::string& origin)
{
    if (!list.is_array()) {
        throw Core::LoadError(origin, "bursts", "must be a list");
    }
    std::vector<ParticleBurst> bursts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = Core::JsonReader::Index("bursts", i);
        const Json& b = list[i];
        Core::JsonReader::ExpectObject(b, origin, where, {"time", "count", "cycles", "interval"});
        ParticleBurst burst;
        burst.time = Core::JsonReader::OptionalFloat(b, "time", 0.0f, origin, where);
        // The count is the one required key of a burst, so the empty fallback passed to Range
        // below is not used.
        if (!b.contains("count")) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "count"), "is missing");
        }
        burst.count =
            NonNegative(Range(b, "count", {}, origin, where), origin, Core::JsonReader::Field(where, "count"));
        // Checked on the JSON integer itself: a huge one must not wrap into range as an int.
        if (const auto c = b.find("cycles"); c != b.end() && c->is_number_integer() &&
            (c->is_number_unsigned() ? c->get<std::uint64_t>() > MAX_BURST_CYCLES
                                     : c->get<std::int64_t>() > MAX_BURST_CYCLES)) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "cycles"),
                                  "must be at most " + std::to_string(MAX_BURST_CYCLES));
        }
        // An integer is at most MAX_BURST_CYCLES by now: 4294967297, which cut to 32 bits would
        // read as 1, has been refused above. A value that is not an integer skips that test and is
        // left to OptionalInt.
        burst.cycles = Core::JsonReader::OptionalInt(b, "cycles", 1, origin, where);
        burst.interval = Core::JsonReader::OptionalFloat(b, "interval", burst.interval, origin, where);
        // The end is excluded: with a duration of 2, a burst at 1.99 passes and one at 2 is
        // refused.
        if (burst.time < 0.0f || burst.time >= duration) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "time"),
                                  "must be within the system's duration (0 up to " + std::to_string(duration) + " s)");
        }
        if (burst.cycles < 1) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "cycles"), "must be 1 or more");
        }
        // The interval only matters between repeats, so a single burst may have an interval of 0.
        // With more cycles, 0 would put all the repeats at the same moment.
        if (burst.cycles > 1 && !(burst.interval > 0.0f)) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "interval"), "must be above 0");
        }
        // Needed besides the test above, which infinity passes and which a single burst skips.
        if (!std::isfinite(burst.interval)) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "interval"), "must be a finite number");
        }
        bursts.push_back(burst);
    }
    return bursts;
}

// The map is created on first use, so callers do not depend on the order in which statics are
// initialised. It has no lock, so calls to Shared and ClearShared must not overlap between
// threads.
std::map<std::string, std::shared_ptr<const ParticleSystemSettings>>& SharedSettings()
{
    static std::map<std::string, std::shared_ptr<const ParticleSystemSettings>> cache;
    return cache;
}

} // namespace

// Starts from the default settings and overwrites them key by key. The first problem throws, so
// the caller gets either complete settings or none.
ParticleSystemSettings ParticleSystemSettings::FromJson(const Json& j, const std::string& origin,
                                                        const Render::SpriteLibrary& sprites)
{
    // Every key read below is listed here; a new setting has to be added in both places.
    Core::JsonReader::ExpectObject(j, origin, "",
                                   {"duration",
                                    "looping",
                                    "playOnAwake",
                                    "startDelay",
                                    "startLifetime",
                                    "startSpeed",
                                    "startSize",
                                    "startRotation",
                                    "angularVelocity",
                                    "startColor",
                                    "gravity",
                                    "drag",
                                    "rateOverTime",
                                    "bursts",
                                    "shape",
                                    "simulationSpace",
                                    "maxParticles",
                                    "sizeOverLifetime",
                                    "colorOverLifetime",
                                    "sprite",
                                    "blend",
                                    "sortingLayer",
                                    "sortingOrder",
                                    "unscaledTime",
                                    "seed"});
    ParticleSystemSettings s;
    s.duration = Core::JsonReader::OptionalFloat(j, "duration", s.duration, origin, "");
    // A duration of 0 would also leave no valid time for a burst, since those lie from 0 up to but
    // not including the duration.
    if (!(s.duration > 0.0f) || !std::isfinite(s.duration)) {
        throw Core::LoadError(origin, "duration", "must be above 0");
    }
    s.looping = Core::JsonReader::OptionalBool(j, "looping", s.looping, origin, "");
    s.playOnAwake = Core::JsonReader::OptionalBool(j, "playOnAwake", s.playOnAwake, origin, "");
    s.startDelay = Core::JsonReader::OptionalFloat(j, "startDelay", s.startDelay, origin, "");
    if (s.startDelay < 0.0f) {
        throw Core::LoadError(origin, "startDelay", "must be 0 or more");
    }
    // A lifetime of 0 is accepted; Particle::NormalizedAge guards its division and reports such a
    // particle as being at its end.
    s.startLifetime = NonNegative(Range(j, "startLifetime", s.startLifetime, origin, ""), origin, "startLifetime");
    // Speed, rotation and angular velocity skip NonNegative because their sign is a direction.
    s.startSpeed = Range(j, "startSpeed", s.startSpeed, origin, "");
    s.startSize = NonNegative(Range(j, "startSize", s.startSize, origin, ""), origin, "startSize");
    s.startRotation = Range(j, "startRotation", s.startRotation, origin, "");
    s.angularVelocity = Range(j, "angularVelocity", s.angularVelocity, origin, "");
    if (const auto it = j.find("startColor"); it != j.end()) {
        // Two colours (a list of two strings or of two lists) pick between them.
        const bool pair = it->is_array() && it->size() == 2 && ((*it)[0].is_string() || (*it)[0].is_array());
        // A two-element list cannot be mistaken for one colour, which has three or four numbers.
        // Only the first element is examined here; ParticleJson::Color refuses a second one that
        // is not a colour.
        if (pair) {
            s.startColor = ParticleJson::Color((*it)[0], origin, "startColor[0]");
            s.startColorMax = ParticleJson::Color((*it)[1], origin, "startColor[1]");
        } else {
            // Both ends are set, otherwise the pick would range from the authored colour to the
            // default one.
            s.startColor = s.startColorMax = ParticleJson::Color(*it, origin, "startColor");
        }
    }
    if (const auto it = j.find("gravity"); it != j.end()) {
        s.gravity = ParticleJson::Vector(*it, origin, "gravity");
    }
    s.drag = Core::JsonReader::OptionalFloat(j, "drag", s.drag, origin, "");
    if (s.drag < 0.0f) {
        throw Core::LoadError(origin, "drag", "must be 0 or more");
    }
    s.rateOverTime = Core::JsonReader::OptionalFloat(j, "rateOverTime", s.rateOverTime, origin, "");
    // The negated range test refuses NaN as well. The message spells out the limit as text, so it
    // has to be changed together with MAX_RATE_OVER_TIME.
    if (!(s.rateOverTime >= 0.0f && s.rateOverTime <= MAX_RATE_OVER_TIME)) {
        throw Core::LoadError(origin, "rateOverTime", "must be from 0 to 100000 per second");
    }
    if (const auto it = j.find("bursts"); it != j.end()) {
        // Passes the duration read above, not the default, so a burst at 3 s is valid only if this
        // effect lasts longer than that.
        s.bursts = ParseBursts(*it, s.duration, origin);
    }
    if (const auto it = j.find("shape"); it != j.end()) {
        s.shape = ParseShape(*it, origin, "shape");
    }
    const std::string space = Core::JsonReader::OptionalString(j, "simulationSpace", "local", origin, "");
    if (space == "local") {
        s.simulationSpace = ParticleSimulationSpace::Local;
    } else if (space == "world") {
        s.simulationSpace = ParticleSimulationSpace::World;
    } else {
        throw Core::LoadError(origin, "simulationSpace", "\"" + space + "\" is not local or world");
    }
    s.maxParticles = Core::JsonReader::OptionalInt(j, "maxParticles", s.maxParticles, origin, "");
    // 0 is allowed, and both ends of the range are included.
    if (s.maxParticles < 0 || s.maxParticles > MAX_PARTICLES_LIMIT) {
        throw Core::LoadError(origin, "maxParticles", "must be within 0.." + std::to_string(MAX_PARTICLES_LIMIT));
    }
    if (const auto it = j.find("sizeOverLifetime"); it != j.end()) {
        s.sizeOverLifetime = ParticleCurve::FromJson(*it, origin, "sizeOverLifetime");
    }
    if (const auto it = j.find("colorOverLifetime"); it != j.end()) {
        s.colorOverLifetime = ColorGradient::FromJson(*it, origin, "colorOverLifetime");
    }
    s.spriteName = Core::JsonReader::OptionalString(j, "sprite", "", origin, "");
    // The look-up is skipped when no name is given, so an effect can load without a sprite and get
    // one later through ParticleSystem::SetSprite. A name that is not found fails the load at
    // once.
    if (!s.spriteName.empty()) {
        // The settings keep a plain pointer and do not own the sprite, so it has to outlive them
        // and their copies.
        s.sprite = sprites.Find(s.spriteName);
        if (s.sprite == nullptr) {
            throw Core::LoadError(origin, "sprite", "unknown sprite \"" + s.spriteName + "\"");
        }
    }
    const std::string blend = Core::JsonReader::OptionalString(j, "blend", "alpha", origin, "");
    if (blend == "alpha") {
        s.blend = Render::BlendMode::Alpha;
    } else if (blend == "additive") {
        s.blend = Render::BlendMode::Additive;
    } else {
        throw Core::LoadError(origin, "blend", "\"" + blend + "\" is not alpha or additive");
    }
    s.sortingLayer = Core::JsonReader::OptionalString(j, "sortingLayer", "", origin, "");
    s.sortingOrder = Core::JsonReader::OptionalInt(j, "sortingOrder", 0, origin, "");
    s.useUnscaledTime = Core::JsonReader::OptionalBool(j, "unscaledTime", false, origin, "");
    if (const auto it = j.find("seed"); it != j.end()) {
        // Parsed JSON text yields an unsigned number only for a whole number without a minus sign,
        // so -1 and 1.5 are both refused. The limit is tested in 64 bits before the cast, because
        // 4294967296 would otherwise narrow to 0.
        if (!it->is_number_unsigned() || it->get<std::uint64_t>() > 0xFFFFFFFFull) {
            throw Core::LoadError(origin, "seed", "must be a whole number from 0 to 4294967295");
        }
        s.randomSeed = static_cast<std::uint32_t>(it->get<std::uint64_t>());
    }
    return s;
}

ParticleSystemSettings ParticleSystemSettings::FromJson(const Json& j, const std::string& origin)
{
    return FromJson(j, origin, Render::RenderSystem::Sprites());
}

ParticleSystemSettings ParticleSystemSettings::LoadFile(const std::string& path, const Render::SpriteLibrary& sprites)
{
    // The path doubles as the origin, so errors in the content name the file.
    return FromJson(Core::JsonReader::ParseFile(path), path, sprites);
}

ParticleSystemSettings ParticleSystemSettings::LoadFile(const std::string& path)
{
    return LoadFile(path, Render::RenderSystem::Sprites());
}

// The path is the key exactly as written, so two spellings of one file are loaded and kept
// separately. A failed load throws before anything is stored, and the next call tries again. Later
// changes to the file are not seen until ClearShared.
std::shared_ptr<const ParticleSystemSettings> ParticleSystemSettings::Shared(const std::string& path)
{
    auto& cache = SharedSettings();
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto settings = std::make_shared<const ParticleSystemSettings>(LoadFile(path));
    cache.emplace(path, settings);
    return settings;
}

// Drops only the cache's own references: settings still held elsewhere stay valid, and the next
// Shared call reads the file again and returns a new object.
void ParticleSystemSettings::ClearShared() { SharedSettings().clear(); }

} // namespace Engine::Particles
