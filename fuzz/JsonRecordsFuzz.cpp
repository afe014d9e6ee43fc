// Feeds arbitrary text to the JSON side of the save store: the bounded parser, every record's
// decoder, and the preference form of the database. Whatever decodes must encode again.

#include "engine/core/Log.h"
#include "engine/serialization/JsonCodec.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/AudioSave.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/InputSave.h"
#include "game/save/SaveDatabase.h"
#include "game/save/StageSave.h"
#include "game/save/UpgradesSave.h"
#include "game/save/VibrationSave.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using Engine::Serialization::JsonCodec;

namespace {
template <class T>
void Decode(const JsonCodec::Json& document)
{
    T record;
    record.FromJson(document);
    record.Flush();
    const std::string text = JsonCodec::Dump(record.ToJson());
    // What a record writes, it must read back to the same text.
    T again;
    const auto parsed = JsonCodec::Parse(text);
    if (!parsed)
        std::abort();
    again.FromJson(*parsed);
    again.Flush();
    if (JsonCodec::Dump(again.ToJson()) != text)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto document = JsonCodec::Parse(text);
    if (!document || !document->is_object())
        return 0;
    Decode<Fernhollow::StageSave>(*document);
    Decode<Fernhollow::CurrencySave>(*document);
    Decode<Fernhollow::CharactersSave>(*document);
    Decode<Fernhollow::InputSave>(*document);
    Decode<Fernhollow::Upgrades::UpgradesSave>(*document);
    Decode<Fernhollow::Abilities::AbilitiesSave>(*document);
    Decode<Fernhollow::Audio::AudioSave>(*document);
    Decode<Fernhollow::Vibration::VibrationSave>(*document);
    if (auto database = Fernhollow::Save::SaveDatabase::FromJson(*document)) {
        database->Init();
        JsonCodec::Dump(database->ToJson());
    }
    return 0;
}
