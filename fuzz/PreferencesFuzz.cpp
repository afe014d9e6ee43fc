// Feeds arbitrary bytes to the preferences store as its prefs.json. A damaged file must leave an
// empty store, never an exception; whatever the store keeps must save and read back the same.

#include "Invariant.h"
#include "ScratchFolder.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/serialization/JsonCodec.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using Engine::Prefs::Preferences;
using Engine::Serialization::JsonCodec;
using FuzzSupport::Invariant;

namespace
{
std::unique_ptr<FuzzSupport::ScratchFolder> folder;

// A key's value as the store reports it. Two fallbacks each tell a stored value from none.
struct Seen
{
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
    folder = std::make_unique<FuzzSupport::ScratchFolder>("fernhollow-fuzz-prefs");
    std::atexit([] { folder.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    folder->Write(Preferences::FILE_NAME, bytes);

    // The keys the file names, as far as it is JSON at all.
    std::vector<std::string> keys = {"", "volume", "language"};
    if (const auto document = JsonCodec::Parse(bytes); document && document->is_object())
        for (const auto& [key, value] : document->items())
            keys.push_back(key);

    std::vector<Seen> before;
    {
        Preferences prefs(folder->Path());
        for (const std::string& key : keys)
            before.push_back(Look(prefs, key));
        if (!prefs.Save())
            return 0;
    }
    Preferences again(folder->Path());
    for (std::size_t i = 0; i < keys.size(); ++i)
        Invariant::Require(Look(again, keys[i]) == before[i]);
    return 0;
}
