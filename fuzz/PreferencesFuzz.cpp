// Feeds arbitrary bytes to the preferences store as the text of its prefs.json, in memory (the
// file round trip costs a write and a sync per input). A damaged text must leave an empty store,
// never an exception; whatever the store keeps must come back the same from the text it writes.

#include "Invariant.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/serialization/JsonCodec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Engine::Prefs::Preferences;
using Engine::Serialization::JsonCodec;
using FuzzSupport::Invariant;

namespace {
// A key's value as the store reports it. Two fallbacks each tell a stored value from none.
struct Seen {
    bool present = false;
    std::string textA, textB;
    std::int32_t numberA = 0, numberB = 0;

    bool operator==(const Seen&) const = default;
};

Seen Look(Preferences& prefs, const std::string& key)
{
    return {prefs.HasKey(key), prefs.GetString(key, "a"), prefs.GetString(key, "b"), prefs.GetInt(key, 1),
            prefs.GetInt(key, 2)};
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The keys the text names, as far as it is JSON at all.
    std::vector<std::string> keys = {"", "volume", "language"};
    if (const auto document = JsonCodec::Parse(bytes); document && document->is_object())
        for (const auto& [key, value] : document->items())
            keys.push_back(key);

    // Never saved: the folder is only a name.
    Preferences prefs("/nonexistent-fernhollow-fuzz");
    std::string problem;
    std::size_t skipped = 0;
    const bool read = prefs.ReadText(bytes, problem, skipped);
    Invariant::Require(read || !problem.empty());
    std::vector<Seen> before;
    for (const std::string& key : keys) {
        before.push_back(Look(prefs, key));
        if (!read)
            Invariant::Require(!before.back().present);
    }

    Preferences again("/nonexistent-fernhollow-fuzz");
    Invariant::Require(again.ReadText(prefs.ToText(), problem, skipped));
    Invariant::Require(skipped == 0);
    for (std::size_t i = 0; i < keys.size(); ++i)
        Invariant::Require(Look(again, keys[i]) == before[i]);
    return 0;
}
