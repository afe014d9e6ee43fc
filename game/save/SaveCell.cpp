/*
 * Builds cells and refreshes their stored JSON text from the live record.
 */
#include "game/save/SaveCell.h"

namespace Fernhollow::Save {

SaveCell::SaveCell(std::int32_t hash) : hash(hash) {}

SaveCell::SaveCell(std::int32_t hash, std::string json, bool isReassembled)
    : hash(hash), json(std::move(json)), isReassembled(isReassembled)
{}

void SaveCell::SetSave(std::unique_ptr<ISave> record) { save = std::move(record); }

void SaveCell::Flush()
{
    // The record's own Flush has to come first, since ToJson encodes the persisted members. A cell
    // nobody requested has no record and keeps its stored text as it is.
    if (save)
        save->Flush();
    if (isReassembled && save)
        json = Engine::Serialization::JsonCodec::Dump(save->ToJson());
}

} // namespace Fernhollow::Save
