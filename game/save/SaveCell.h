#pragma once

#include "engine/core/Log.h"
#include "engine/serialization/JsonCodec.h"
#include "game/save/ISave.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Fernhollow::Save {

// One record of the database: its key, its stored JSON text and, once requested, the live
// record decoded from that text. The live record is owned by the cell.
class SaveCell {
public:
    // A new cell has no stored text yet and must be encoded at the next flush.
    explicit SaveCell(std::int32_t hash = 0);
    SaveCell(std::int32_t hash, std::string json, bool isReassembled);

    std::int32_t Hash() const { return hash; }
    const std::string& Json() const { return json; }
    ISave* Save() const { return save.get(); }
    bool IsReassembled() const { return isReassembled; }
    void SetIsReassembled(bool value) { isReassembled = value; }

    void SetSave(std::unique_ptr<ISave> record);
    // Lets the live record write its working state, then re-encodes it if it is live.
    void Flush();

    // Decodes the stored text as a T into the live record; a missing or broken text gives a
    // record with its defaults.
    template <class T>
    void Reconstruct();

private:
    std::int32_t hash = 0;
    std::string json;
    std::unique_ptr<ISave> save;
    bool isReassembled = true;
};

template <class T>
void SaveCell::Reconstruct()
{
    static_assert(std::is_base_of_v<ISave, T> && std::is_default_constructible_v<T>);
    auto record = std::make_unique<T>();
    if (!json.empty()) {
        std::string error;
        const auto document = Engine::Serialization::JsonCodec::Parse(json, &error);
        if (document && document->is_object())
            record->FromJson(*document);
        else
            Engine::Core::Log::Error(
                "Save record " + std::to_string(hash) +
                " could not be decoded, defaults are used: " + (document ? std::string("not a JSON object") : error));
    }
    save = std::move(record);
    isReassembled = true;
}

} // namespace Fernhollow::Save
