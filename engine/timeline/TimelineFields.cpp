/*
 * Reads the fields of one JSON object and throws a TimelineLoadError on the first that is missing
 * or malformed. A typed getter goes through Require and Find, which records the key as read, then
 * through a converter that checks the type. Copies and nested readers share their State by
 * pointer, so const reads can record keys, and CheckAllRead, called last, can walk the whole tree
 * for keys left over.
 */
#include "engine/timeline/TimelineFields.h"

#include "engine/core/JsonReader.h"
#include "engine/timeline/TimelineLoadError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Timeline {

TimelineFields::TimelineFields(const nlohmann::json& object, std::string origin, std::string entry,
                               std::initializer_list<std::string_view> reserved)
    : state(std::make_shared<State>())
{
    // Only the address is kept, so the parsed JSON must outlive this reader. Origin and entry are
    // set before the type check because Fail puts them in its error.
    state->object = &object;
    state->origin = std::move(origin);
    state->entry = std::move(entry);
    if (!object.is_object()) {
        Fail("must be an object");
    }
    for (std::string_view r : reserved) {
        state->read.emplace_back(r);
    }
}

void TimelineFields::Fail(const std::string& problem) const
{
    throw TimelineLoadError(state->origin, state->entry, problem);
}

void TimelineFields::FailField(std::string_view key, const std::string& problem) const
{
    Fail("field \"" + std::string(key) + "\": " + problem);
}

const nlohmann::json* TimelineFields::Find(std::string_view key) const
{
    const auto it = state->object->find(key);
    if (it == state->object->end()) {
        return nullptr;
    }
    if (std::find(state->read.begin(), state->read.end(), key) == state->read.end()) {
        state->read.emplace_back(key);
    }
    return &*it;
}

// Does not record the key: a field tested with Has and then never read is still reported as
// unknown.
bool TimelineFields::Has(std::string_view key) const { return state->object->contains(key); }

const nlohmann::json& TimelineFields::Require(std::string_view key) const
{
    const nlohmann::json* value = Find(key);
    if (!value) {
        FailField(key, "is missing");
    }
    return *value;
}

double TimelineFields::Number(std::string_view key, const nlohmann::json& value) const
{
    if (!value.is_number()) {
        FailField(key, "must be a number");
    }
    const double d = value.get<double>();
    if (!std::isfinite(d)) {
        FailField(key, "must be a finite number");
    }
    return d;
}

int TimelineFields::Integer(std::string_view key, const nlohmann::json& value) const
{
    // Goes by how the number is stored, so 3 passes while 3.0, parsed as floating point, is
    // refused.
    if (!value.is_number_integer()) {
        FailField(key, "must be a whole number");
    }
    const auto v = value.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        FailField(key, "is out of range");
    }
    return static_cast<int>(v);
}

bool TimelineFields::Boolean(std::string_view key, const nlohmann::json& value) const
{
    if (!value.is_boolean()) {
        FailField(key, "must be true or false");
    }
    return value.get<bool>();
}

std::string TimelineFields::Text(std::string_view key, const nlohmann::json& value) const
{
    if (!value.is_string()) {
        FailField(key, "must be a string");
    }
    return value.get<std::string>();
}

Core::Vector2 TimelineFields::Vec(std::string_view key, const nlohmann::json& value) const
{
    using Core::JsonReaderBase;
    // Takes exactly two elements, or exactly x and y. The size test refuses extra keys such as "z"
    // here, because CheckState does not look inside a value that is not a child.
    if (value.is_array() && value.size() == 2 && JsonReaderBase::FitsFloat(value[0]) &&
        JsonReaderBase::FitsFloat(value[1])) {
        const Core::Vector2 v{static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>())};
        if (std::isfinite(v.x) && std::isfinite(v.y)) {
            return v;
        }
    } else if (value.is_object() && value.size() == 2 && value.contains("x") && value.contains("y") &&
               JsonReaderBase::FitsFloat(value["x"]) && JsonReaderBase::FitsFloat(value["y"])) {
        const Core::Vector2 v{static_cast<float>(value["x"].get<double>()), static_cast<float>(value["y"].get<double>())};
        if (std::isfinite(v.x) && std::isfinite(v.y)) {
            return v;
        }
    }
    FailField(key, "must be [x, y] or {\"x\": .., \"y\": ..} with finite numbers");
}

float TimelineFields::Float(std::string_view key) const
{
    const double d = Number(key, Require(key));
    // Compared as double, since converting a value outside float's range is undefined behaviour:
    // 1e39 is finite as a double but above float's maximum of about 3.4e38.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        FailField(key, "is out of range");
    }
    return static_cast<float>(d);
}

float TimelineFields::Float(std::string_view key, float fallback) const
{
    // The fallback stands in only for an absent key. A present one must still be valid, so an
    // explicit null fails instead of giving the fallback; the other optional getters work the same
    // way.
    return Has(key) ? Float(key) : fallback;
}

double TimelineFields::Double(std::string_view key) const { return Number(key, Require(key)); }

double TimelineFields::Double(std::string_view key, double fallback) const
{
    return Has(key) ? Double(key) : fallback;
}

int TimelineFields::Int(std::string_view key) const { return Integer(key, Require(key)); }

int TimelineFields::Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }

bool TimelineFields::Bool(std::string_view key) const { return Boolean(key, Require(key)); }

bool TimelineFields::Bool(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string TimelineFields::String(std::string_view key) const { return Text(key, Require(key)); }

std::string TimelineFields::String(std::string_view key, std::string fallback) const
{
    return Has(key) ? String(key) : fallback;
}

Core::Vector2 TimelineFields::Vector2(std::string_view key) const { return Vec(key, Require(key)); }

Core::Vector2 TimelineFields::Vector2(std::string_view key, Core::Vector2 fallback) const
{
    return Has(key) ? Vector2(key) : fallback;
}

TimelineFields TimelineFields::Child(const nlohmann::json& value, std::string entry) const
{
    // The parent and the returned reader share this State, so keys read through the reader are
    // visible to the parent's check. Nothing tests the type here; Object and Objects do that
    // first.
    auto child = std::make_shared<State>();
    child->object = &value;
    child->origin = state->origin;
    child->entry = std::move(entry);
    state->children.push_back(child);
    return TimelineFields(child);
}

// Each call adds a new child with its own empty list of read keys, so asking twice for the same
// key means both readers must read all of its fields.
TimelineFields TimelineFields::Object(std::string_view key) const
{
    const nlohmann::json& value = Require(key);
    if (!value.is_object()) {
        FailField(key, "must be an object");
    }
    return Child(value, state->entry + "." + std::string(key));
}

std::vector<TimelineFields> TimelineFields::Objects(std::string_view key) const
{
    const nlohmann::json& value = Require(key);
    if (!value.is_array()) {
        FailField(key, "must be a list");
    }
    std::vector<TimelineFields> result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string entry = state->entry;
        entry.push_back('.');
        entry.append(key);
        entry.push_back('[');
        entry.append(std::to_string(i));
        entry.push_back(']');
        if (!value[i].is_object()) {
            // Thrown directly, since Fail would name the enclosing entry instead of the list item.
            throw TimelineLoadError(state->origin, entry, "must be an object");
        }
        result.push_back(Child(value[i], entry));
    }
    return result;
}

// Records the key itself but nothing below it, so the caller has to check the contents of the
// value.
const nlohmann::json& TimelineFields::Raw(std::string_view key) const { return Require(key); }

void TimelineFields::CheckState(const State& s)
{
    // Stops at the first unread key, this object's own before those of its children. A nested
    // object's key is recorded here by Object, while its fields are recorded in the child.
    for (auto it = s.object->begin(); it != s.object->end(); ++it) {
        if (std::find(s.read.begin(), s.read.end(), it.key()) == s.read.end()) {
            throw TimelineLoadError(s.origin, s.entry, "unknown field \"" + it.key() + "\"");
        }
    }
    for (const auto& child : s.children) {
        CheckState(*child);
    }
}

void TimelineFields::CheckAllRead() const { CheckState(*state); }

} // namespace Engine::Timeline
